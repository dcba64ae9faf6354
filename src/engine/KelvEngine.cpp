#include "engine/KelvEngine.h"

#include "engine/AirRules.h"
#include "engine/FilterState.h"

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;

// Copies a design into the filter's own coefficient object. The object keeps
// its storage, so this never allocates.
void assign (KelvEngine::Filter& filter, const kelvaro::design::Biquad& design)
{
    *filter.coefficients = design;
}

// The block loops take each filter's coefficients from a copy made when the
// design changes. JUCE's Filter would reset itself on an order change; every
// stage here is second order from construction on.
void copyDesign (const KelvEngine::Filter& filter, kelvaro::loops::Stage& stage)
{
    jassert (kelvaro::filterstate::orderOf (filter) == 2 && filter.coefficients->getFilterOrder() == 2);
    const float* c = filter.coefficients->getRawCoefficients();
    for (int k = 0; k < 5; ++k)
        stage.c[k] = c[k];
}

void load (const KelvEngine::Filter& filter, kelvaro::loops::Stage& stage)
{
    const float* state = kelvaro::filterstate::stateOf (filter);
    stage.s[0] = state[0];
    stage.s[1] = state[1];
}

void store (const kelvaro::loops::Stage& stage, KelvEngine::Filter& filter)
{
    float* state = kelvaro::filterstate::stateOf (filter);
    state[0] = stage.s[0];
    state[1] = stage.s[1];
}

// A second-order pass-through: resetting a filter on it gives the filter two
// zeroed states, so the block loops have every state they read even when a
// host processes before preparing.
Coefficients* passThrough()
{
    return new Coefficients (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
}
} // namespace

KelvEngine::KelvEngine()
{
    for (int ch = 0; ch < maxChannels; ++ch)
        forEachFilter (ch, [] (Filter& f) { f.coefficients = passThrough(); f.reset(); });
    copyDesigns();
}

void KelvEngine::copyDesigns()
{
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        int k = 0;
        for (auto* stage : { ductBell, shelf, airBell, dip, lowPass })
            copyDesign (stage[ch], equaliserLoop[ch][k++]);
        copyDesign (ductBell[ch], sparkLoop[ch].duct);
        copyDesign (sparkHighPass[ch], sparkLoop[ch].highPass);
    }
}

void KelvEngine::prepare (double newSampleRate, int /*numOutputChannels*/)
{
    sampleRate = newSampleRate;

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        forEachFilter (ch, [] (Filter& f) { f.coefficients = passThrough(); f.reset(); });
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

void KelvEngine::updateCoefficients (int speed, int mode, float shape)
{
    const int previousMode = lastMode;
    lastSpeed = speed;
    lastMode = mode;
    lastShape = shape;
    base = kelvaro::rules::baseAmount ((float) speed);
    sparkGain = kelvaro::design::sparkGain (speed);

    const auto duct = kelvaro::design::ductBell (sampleRate, shape);
    for (auto& f : ductBell)
        assign (f, duct);

    if (mode == kelvaro::rules::spark)
    {
        const auto spark = kelvaro::design::sparkHighPass (sampleRate);
        for (auto& f : sparkHighPass)
            assign (f, spark);

        if (mode != previousMode)
            for (int ch = 0; ch < maxChannels; ++ch)
                for (auto* stage : { shelf, airBell, dip, lowPass })
                    stage[ch].reset();
        copyDesigns();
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
    copyDesigns();
}

void KelvEngine::process (juce::dsp::AudioBlock<float> block, int speed, int mode, float shape)
{
    speed = juce::jlimit (0, kelvaro::rules::maxSpeed, speed);
    mode = juce::jlimit (0, kelvaro::rules::numModes - 1, mode);
    // NaN passes any clamp and, once designed in, would never compare as changed again.
    shape = std::isnan (shape) ? 0.0f : juce::jlimit (0.0f, 1.0f, shape);

    if (speed != lastSpeed || mode != lastMode || std::abs (shape - lastShape) > kelvaro::design::shapeThreshold)
        updateCoefficients (speed, mode, shape);

    const int numChannels = (int) std::min (block.getNumChannels(), (size_t) maxChannels);
    const int numSamples = (int) block.getNumSamples();
    if (numSamples == 0 || numChannels == 0)
        return;

    if (mode == kelvaro::rules::spark)
        processSpark (block, numChannels, numSamples, speed);
    else
        processEqualiser (block, numChannels, numSamples, speed);
}

void KelvEngine::processEqualiser (juce::dsp::AudioBlock<float>& block, int numChannels, int numSamples, int speed)
{
    using namespace kelvaro::loops;
    const EqualiserSettings settings { speed != 0, 0.06f * base, 0.08f * base };

    auto& stages = equaliserLoop;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        int k = 0;
        for (auto* stage : { ductBell, shelf, airBell, dip, lowPass })
            load (stage[ch], stages[ch][k++]);
    }

    bool finite[maxChannels] {};
    if (numChannels == 2)
        equaliserStereo (block.getChannelPointer (0), block.getChannelPointer (1), numSamples, stages[0], stages[1], settings, finite);
    else
        finite[0] = equaliserMono (block.getChannelPointer (0), numSamples, stages[0], settings);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        int k = 0;
        for (auto* stage : { ductBell, shelf, airBell, dip, lowPass })
        {
            store (stages[ch][k++], stage[ch]);
            stage[ch].snapToZero();
        }
        if (! finite[ch] || ! std::isfinite (envelope[ch]))
            clearChannel (ch);
    }
}

void KelvEngine::processSpark (juce::dsp::AudioBlock<float>& block, int numChannels, int numSamples, int speed)
{
    using namespace kelvaro::loops;
    const SparkSettings settings { sparkGain, attackCoeff, releaseCoeff, speed != 0, 0.12f * base };

    auto& channels = sparkLoop;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        load (ductBell[ch], channels[ch].duct);
        load (sparkHighPass[ch], channels[ch].highPass);
        channels[ch].envelope = envelope[ch];
    }

    bool finite[maxChannels] {};
    if (numChannels == 2)
        sparkStereo (block.getChannelPointer (0), block.getChannelPointer (1), numSamples, channels[0], channels[1], settings, finite);
    else
        finite[0] = sparkMono (block.getChannelPointer (0), numSamples, channels[0], settings);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        store (channels[ch].duct, ductBell[ch]);
        store (channels[ch].highPass, sparkHighPass[ch]);
        envelope[ch] = channels[ch].envelope;
        ductBell[ch].snapToZero();

        if (! finite[ch] || ! std::isfinite (envelope[ch]))
            clearChannel (ch);
    }
}

// One non-finite input sample would otherwise leave the recursive states
// non-finite for good. A non-finite state always shows in the channel's output
// by the block's end, so the block loops report whether the output was finite.
void KelvEngine::clearChannel (int ch)
{
    forEachFilter (ch, [] (Filter& f) { f.reset(); });
    envelope[ch] = 0.0f;
}
