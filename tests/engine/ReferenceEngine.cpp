#include "ReferenceEngine.h"

#include "engine/AirRules.h"
#include "engine/FastTanh.h"

// The per-sample filter steps must be inlined into the loops that run them, or
// the call overhead dominates the whole engine.
#if defined(__GNUC__)
 #define REFERENCE_INLINE_CALLS __attribute__ ((flatten))
#else
 #define REFERENCE_INLINE_CALLS
#endif

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;

// Copies a design into the filter's own coefficient object. The object keeps
// its storage, so this never allocates.
void assign (ReferenceEngine::Filter& filter, const kelvaro::design::Biquad& design)
{
    *filter.coefficients = design;
}

void saturate (float* samples, int numSamples, float drive)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = drive * kelvaro::fastTanh (samples[i]) + (1.0f - drive) * samples[i];
}

// Louder samples are driven harder; the curve stays odd-symmetric.
void saturateOutput (float* samples, int numSamples, float drive)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float y = samples[i];
        samples[i] = drive * kelvaro::fastTanh (y + 0.1f * y * std::abs (y)) + (1.0f - drive) * y;
    }
}
} // namespace

ReferenceEngine::ReferenceEngine()
{
    for (int ch = 0; ch < maxChannels; ++ch)
        forEachFilter (ch, [] (Filter& f) { f.coefficients = new Coefficients (1.0f, 0.0f, 1.0f, 0.0f); f.reset(); });
}

void ReferenceEngine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        forEachFilter (ch, [] (Filter& f) { f.coefficients = new Coefficients (1.0f, 0.0f, 1.0f, 0.0f); f.reset(); });
        envelope[ch] = 0.0f;
    }

    attackCoeff = std::exp (-1.0f / (float) (0.005 * sampleRate));
    releaseCoeff = std::exp (-1.0f / (float) (0.08 * sampleRate));

    lastSpeed = -1;
    lastMode = -1;
    lastShape = -1.0f;

    // Every stage becomes second order here, on the preparing thread: a filter
    // whose order changes reallocates its state, which the audio thread must
    // never do. The SPARK high-pass is designed now for the same reason; it is
    // redesigned whenever SPARK is entered, so this changes no output.
    const auto spark = kelvaro::design::sparkHighPass (sampleRate);
    for (int ch = 0; ch < maxChannels; ++ch)
        assign (sparkHighPass[ch], spark);

    updateCoefficients (0, 0, 0.0f);

    for (int ch = 0; ch < maxChannels; ++ch)
        forEachFilter (ch, [] (Filter& f) { f.reset(); });
}

void ReferenceEngine::updateCoefficients (int speed, int mode, float shape)
{
    const int previousMode = lastMode;
    lastSpeed = speed;
    lastMode = mode;
    lastShape = shape;

    const auto duct = kelvaro::design::ductBell (sampleRate, shape);
    for (auto& f : ductBell)
        assign (f, duct);

    if (mode == 3)
    {
        const auto spark = kelvaro::design::sparkHighPass (sampleRate);
        for (auto& f : sparkHighPass)
            assign (f, spark);

        if (mode != previousMode)
            for (int ch = 0; ch < maxChannels; ++ch)
                for (auto* stage : { shelf, airBell, dip, lowPass })
                    stage[ch].reset();
        return;
    }

    if (mode != previousMode)
    {
        for (int ch = 0; ch < maxChannels; ++ch)
        {
            sparkHighPass[ch].reset();
            envelope[ch] = 0.0f;
        }
    }

    const auto eq = kelvaro::design::equaliser (sampleRate, speed, mode);
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        assign (shelf[ch], eq.shelf);
        assign (airBell[ch], eq.airBell);
        assign (dip[ch], eq.dip);
        assign (lowPass[ch], eq.lowPass);
    }
}

void ReferenceEngine::process (juce::dsp::AudioBlock<float> block, int speed, int mode, float shape)
{
    speed = juce::jlimit (0, 149, speed);
    mode = juce::jlimit (0, 3, mode);
    // NaN passes any clamp and, once designed in, would never compare as changed again.
    shape = std::isnan (shape) ? 0.0f : juce::jlimit (0.0f, 1.0f, shape);

    if (speed != lastSpeed || mode != lastMode || std::abs (shape - lastShape) > kelvaro::design::shapeThreshold)
        updateCoefficients (speed, mode, shape);

    const int numChannels = (int) std::min (block.getNumChannels(), (size_t) maxChannels);
    const int numSamples = (int) block.getNumSamples();
    if (numSamples == 0)
        return;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        float* samples = block.getChannelPointer ((size_t) ch);
        if (mode == 3)
            processSpark (samples, numSamples, ch, speed);
        else
            processEqualiser (samples, numSamples, ch, speed);

        clearChannelIfNotFinite (samples, numSamples, ch);
    }
}

REFERENCE_INLINE_CALLS void ReferenceEngine::processEqualiser (float* samples, int numSamples, int ch, int speed)
{
    const float base = kelvaro::rules::baseAmount ((float) speed);

    if (speed != 0)
        saturate (samples, numSamples, 0.06f * base);

    // The five stages run one after another on each sample, so their
    // recursions overlap; the arithmetic is exactly that of running each stage
    // over the whole block in turn. States are snapped once the block is done.
    auto& s1 = ductBell[ch];
    auto& s2 = shelf[ch];
    auto& s3 = airBell[ch];
    auto& s4 = dip[ch];
    auto& s5 = lowPass[ch];
    for (int i = 0; i < numSamples; ++i)
        samples[i] = s5.processSample (s4.processSample (s3.processSample (s2.processSample (s1.processSample (samples[i])))));

    for (auto* stage : { &s1, &s2, &s3, &s4, &s5 })
        stage->snapToZero();

    if (speed != 0)
        saturateOutput (samples, numSamples, 0.08f * base);
}

REFERENCE_INLINE_CALLS void ReferenceEngine::processSpark (float* samples, int numSamples, int ch, int speed)
{
    auto& duct = ductBell[ch];
    const float gain = kelvaro::design::sparkGain (speed);
    auto& highPass = sparkHighPass[ch];
    float e = envelope[ch];

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = duct.processSample (samples[i]);
        const float h = highPass.processSample (x);
        const float a = std::abs (h);
        e = a > e ? (1.0f - attackCoeff) * a + attackCoeff * e : e * releaseCoeff;
        samples[i] = x + h * gain / (1.0f + 30.0f * e);
    }
    envelope[ch] = e;
    duct.snapToZero();

    if (speed != 0)
        saturate (samples, numSamples, 0.12f * kelvaro::rules::baseAmount ((float) speed));
}

// One non-finite input sample would otherwise leave the recursive states
// non-finite for good. A non-finite state always shows in the channel's output
// by the block's end, so the output is what gets checked.
void ReferenceEngine::clearChannelIfNotFinite (const float* samples, int numSamples, int ch)
{
    float probe = 0.0f;
    for (int i = 0; i < numSamples; ++i)
        probe += samples[i] * 0.0f; // NaN when any sample is NaN or infinite

    if (std::isfinite (probe) && std::isfinite (envelope[ch]))
        return;

    forEachFilter (ch, [] (Filter& f) { f.reset(); });
    envelope[ch] = 0.0f;
}
