#include "SignalAnalysis.h"

#include <juce_dsp/juce_dsp.h>

namespace kelvaro::host
{
namespace
{
double rmsDb (const juce::AudioBuffer<float>& b)
{
    double sum = 0.0;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            sum += juce::square ((double) b.getSample (ch, i));
    const double count = (double) std::max (1, b.getNumChannels() * b.getNumSamples());
    return juce::Decibels::gainToDecibels (std::sqrt (sum / count), -200.0);
}
} // namespace

LevelReport analyse (const juce::AudioBuffer<float>& input, double sampleRate)
{
    LevelReport report;
    report.levelDb = rmsDb (input);

    // Butterworth 4th order as two biquads.
    juce::AudioBuffer<float> high;
    high.makeCopyOf (input);
    for (float q : { 0.54119610f, 1.3065630f })
    {
        const auto design = juce::dsp::IIR::Coefficients<float>::makeHighPass (sampleRate, 8000.0f, q);
        for (int ch = 0; ch < high.getNumChannels(); ++ch)
        {
            juce::dsp::IIR::Filter<float> filter (design);
            auto* x = high.getWritePointer (ch);
            for (int i = 0; i < high.getNumSamples(); ++i)
                x[i] = filter.processSample (x[i]);
        }
    }
    report.highBandDb = rmsDb (high);
    return report;
}

juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds)
{
    const int frames = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> b (2, frames);
    juce::Random random (2024);
    const double twoPi = juce::MathConstants<double>::twoPi;
    const int burstSpacing = (int) (0.25 * sampleRate);

    for (int i = 0; i < frames; ++i)
    {
        const double t = i / sampleRate;
        // A voiced tone on 220 Hz with falling harmonics and a slow swell.
        double tone = 0.0;
        for (int h = 1; h <= 12; ++h)
            tone += std::sin (twoPi * 220.0 * h * t) / (h * h);
        tone *= 0.18 * (0.6 + 0.4 * std::sin (twoPi * 0.25 * t));

        // Short, bright noise bursts four times a second.
        const double sinceBurst = (double) (i % burstSpacing) / sampleRate;
        const double burst = std::exp (-sinceBurst * 60.0) * 0.12;

        for (int ch = 0; ch < 2; ++ch)
        {
            const double noise = random.nextFloat() * 2.0 - 1.0;
            const double air = 0.004 * (random.nextFloat() * 2.0 - 1.0);
            b.setSample (ch, i, (float) (tone + burst * noise + air));
        }
    }
    return b;
}
} // namespace kelvaro::host
