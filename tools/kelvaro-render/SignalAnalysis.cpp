/*
 * Measures audio levels. A SignalMeter takes interleaved blocks and feeds each one to a libebur128
 * state for loudness, range and peaks. The same samples go through a per-channel pair of biquad
 * high-pass sections. The raw and filtered samples are summed as squares for RMS. report reads the
 * running totals and can be called at any point; analyse streams a whole buffer through a meter in
 * chunks. The file also formats figures and builds a repeatable stereo test signal.
 */
#include "SignalAnalysis.h"

#include <juce_dsp/juce_dsp.h>

#include <ebur128.h>

#include <array>
#include <cmath>
#include <vector>

namespace kelvaro::host
{
namespace
{
double powerDb (double sumOfSquares, juce::int64 count)
{
    // The count is held at 1 or more, so an empty meter yields sqrt(0) and hence the -200 dB floor
    // rather than a division by zero.
    return juce::Decibels::gainToDecibels (std::sqrt (sumOfSquares / (double) std::max<juce::int64> (1, count)), -200.0);
}

double gainDb (double gain)
{
    // Silence, a peak of zero, becomes minus infinity, which formatFigure prints as "-inf".
    return gain > 0.0 ? 20.0 * std::log10 (gain) : -HUGE_VAL;
}
} // namespace

struct SignalMeter::State
{
    using Filter = juce::dsp::IIR::Filter<float>;
    // Used both as the stride through interleaved samples and as the number of filter pairs.
    int channels;
    // Stays null if ebur128_init fails. The loudness and peak fields of the report then keep their
    // defaults.
    ebur128_state* loudness = nullptr;
    std::vector<std::array<Filter, 2>> highPass; // Butterworth 4th order as two biquads per channel
    // Sums of squares of the raw and high-passed samples over all channels. They are kept in
    // double so long files keep their precision.
    double sum = 0.0, highSum = 0.0;
    // Counts samples, not frames: frames times channels.
    juce::int64 count = 0;
};

SignalMeter::SignalMeter (int numChannels, double sampleRate) : state (std::make_unique<State>())
{
    state->channels = numChannels;
    state->loudness = ebur128_init ((unsigned) numChannels, (unsigned long) sampleRate,
                                    EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
    // One Q per cascaded 8 kHz section, in the order the sections are applied.
    const float q[] = { 0.54119610f, 1.3065630f };
    // Each channel has its own filter pair, so filter state never carries from one channel into
    // another.
    for (int ch = 0; ch < numChannels; ++ch)
        state->highPass.push_back ({ State::Filter (juce::dsp::IIR::Coefficients<float>::makeHighPass (sampleRate, 8000.0f, q[0])),
                                     State::Filter (juce::dsp::IIR::Coefficients<float>::makeHighPass (sampleRate, 8000.0f, q[1])) });
}

SignalMeter::~SignalMeter()
{
    // ebur128_destroy takes the address of the pointer.
    if (state->loudness != nullptr)
        ebur128_destroy (&state->loudness);
}

void SignalMeter::addInterleaved (const float* samples, int frames)
{
    auto& s = *state;
    // samples must hold frames * channels values, channel-interleaved, since both libebur128 and
    // the loop below read them that way.
    if (s.loudness != nullptr)
        ebur128_add_frames_float (s.loudness, samples, (size_t) frames);
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < s.channels; ++ch)
        {
            const float x = samples[i * s.channels + ch];
            // Section 0 feeds section 1. The filter state persists between calls, so block
            // boundaries leave no seam.
            const float high = s.highPass[(size_t) ch][1].processSample (s.highPass[(size_t) ch][0].processSample (x));
            s.sum += juce::square ((double) x);
            s.highSum += juce::square ((double) high);
        }
    s.count += (juce::int64) frames * s.channels;
}

LevelReport SignalMeter::report() const
{
    const auto& s = *state;
    LevelReport r;
    r.levelDb = powerDb (s.sum, s.count);
    r.highBandDb = powerDb (s.highSum, s.count);
    // Without a loudness state, only the two RMS figures are filled in.
    if (s.loudness == nullptr)
        return r;
    // If the call fails, the field keeps minus infinity.
    if (double v; ebur128_loudness_global (s.loudness, &v) == EBUR128_SUCCESS)
        r.loudnessLufs = v;
    // A non-finite range is skipped, so the report keeps 0.
    if (double v; ebur128_loudness_range (s.loudness, &v) == EBUR128_SUCCESS && std::isfinite (v))
        r.loudnessRangeLu = v;
    // Peaks start at 0, so if no channel reports one, gainDb gives minus infinity.
    double truePeak = 0.0, samplePeak = 0.0;
    for (int ch = 0; ch < s.channels; ++ch)
    {
        double v = 0.0;
        if (ebur128_true_peak (s.loudness, (unsigned) ch, &v) == EBUR128_SUCCESS)
            truePeak = std::max (truePeak, v);
        if (ebur128_sample_peak (s.loudness, (unsigned) ch, &v) == EBUR128_SUCCESS)
            samplePeak = std::max (samplePeak, v);
    }
    r.truePeakDb = gainDb (truePeak);
    r.samplePeakDb = gainDb (samplePeak);
    return r;
}

LevelReport analyse (const juce::AudioBuffer<float>& input, double sampleRate)
{
    const int channels = input.getNumChannels();
    SignalMeter meter (channels, sampleRate);
    // One 4096-frame scratch buffer is reused, and the last chunk is shorter. For example, 10000
    // samples go in as 4096, 4096 and 1808.
    constexpr int chunk = 4096;
    std::vector<float> interleaved ((size_t) (chunk * channels));
    for (int start = 0; start < input.getNumSamples(); start += chunk)
    {
        const int n = std::min (chunk, input.getNumSamples() - start);
        for (int i = 0; i < n; ++i)
            for (int ch = 0; ch < channels; ++ch)
                interleaved[(size_t) (i * channels + ch)] = input.getSample (ch, start + i);
        meter.addInterleaved (interleaved.data(), n);
    }
    return meter.report();
}

juce::String formatFigure (double v)
{
    return std::isfinite (v) ? juce::String (v, 1) : juce::String (v < 0 ? "-inf" : "inf");
}

juce::String formatBeforeAfter (double before, double after)
{
    return formatFigure (before) + " -> " + formatFigure (after);
}

juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds)
{
    // Truncated: 2.5 s at 48000 Hz gives 120000 frames.
    const int frames = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> b (2, frames);
    // A fixed seed, so every run produces the same samples.
    juce::Random random (2024);
    const double twoPi = juce::MathConstants<double>::twoPi;
    // At 48000 Hz a burst starts every 12000 frames.
    const int burstSpacing = (int) (0.25 * sampleRate);

    for (int i = 0; i < frames; ++i)
    {
        const double t = i / sampleRate;
        // A voiced tone on 220 Hz with falling harmonics and a slow swell.
        double tone = 0.0;
        // Harmonic h has amplitude 1/h², so the second is a quarter of the fundamental and the
        // third a ninth.
        for (int h = 1; h <= 12; ++h)
            tone += std::sin (twoPi * 220.0 * h * t) / (h * h);
        // The swell factor runs between 0.2 and 1.0 over a 4-second cycle, scaled by 0.18.
        tone *= 0.18 * (0.6 + 0.4 * std::sin (twoPi * 0.25 * t));

        // Short, bright noise bursts four times a second.
        const double sinceBurst = (double) (i % burstSpacing) / sampleRate;
        // The decay rate is 60 per second, so 50 ms after a burst starts it has fallen to e^-3,
        // about 5% of its start.
        const double burst = std::exp (-sinceBurst * 60.0) * 0.12;

        for (int ch = 0; ch < 2; ++ch)
        {
            // Noise is drawn separately per channel, so the channels differ while the tone is
            // identical in both.
            const double noise = random.nextFloat() * 2.0 - 1.0;
            const double air = 0.004 * (random.nextFloat() * 2.0 - 1.0);
            b.setSample (ch, i, (float) (tone + burst * noise + air));
        }
    }
    return b;
}
} // namespace kelvaro::host
