#pragma once

#include <juce_dsp/juce_dsp.h>

#include "engine/FilterDesign.h"

// The engine as it ran before its block-wise rewrite: JUCE's per-sample
// Filter::processSample, one channel after the other, std::min/std::max in the
// saturators. The engine must match it bit for bit; the benchmarks time it
// beside the engine.
struct ReferenceEngine
{
    using Filter = juce::dsp::IIR::Filter<float>;
    static constexpr int maxChannels = 2;

    ReferenceEngine();

    void prepare (double newSampleRate);
    void updateCoefficients (int speed, int mode, float shape);
    void process (juce::dsp::AudioBlock<float> block, int speed, int mode, float shape);

    double sampleRate = 44100.0;
    int lastSpeed = -1;
    int lastMode = -1;
    float lastShape = -1.0f;

    Filter shelf[maxChannels], airBell[maxChannels], dip[maxChannels];
    Filter ductBell[maxChannels], lowPass[maxChannels], sparkHighPass[maxChannels];
    float envelope[maxChannels] {};
    float attackCoeff = 0.0f, releaseCoeff = 0.0f;

private:
    void processEqualiser (float* samples, int numSamples, int channel, int speed);
    void processSpark (float* samples, int numSamples, int channel, int speed);
    void clearChannelIfNotFinite (const float* samples, int numSamples, int channel);

    template <typename Fn>
    void forEachFilter (int channel, Fn&& fn)
    {
        for (auto* stage : { shelf, airBell, dip, ductBell, lowPass, sparkHighPass })
            fn (stage[channel]);
    }
};
