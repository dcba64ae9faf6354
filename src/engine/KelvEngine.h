#pragma once

#include <juce_dsp/juce_dsp.h>

#include "engine/BlockLoops.h"
#include "engine/FilterDesign.h"

// The plug-in's DSP: six biquad stages per channel for two channels, designed
// from fan speed, mode and duct amount, plus the SPARK envelope followers.
// Runs on the audio thread without allocating once prepared. The JUCE filters
// are the engine's data model; each block copies their states into registers,
// runs both channels together and copies the states back.
struct KelvEngine
{
    using Filter = juce::dsp::IIR::Filter<float>;
    static constexpr int maxChannels = 2;

    KelvEngine();

    void prepare (double newSampleRate, int numOutputChannels);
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
    void processEqualiser (juce::dsp::AudioBlock<float>& block, int numChannels, int numSamples, int speed);
    void processSpark (juce::dsp::AudioBlock<float>& block, int numChannels, int numSamples, int speed);
    void clearChannel (int channel);
    void copyDesigns();

    // Worked out when the speed is designed in rather than on every block.
    float base = 0.0f, sparkGain = 0.0f;

    // What the block loops run on: the filters' coefficients, copied whenever
    // a design changes, and their states, copied in and out around each block.
    kelvaro::loops::Stage equaliserLoop[maxChannels][kelvaro::loops::equaliserStages] {};
    kelvaro::loops::SparkChannel sparkLoop[maxChannels] {};

    template <typename Fn>
    void forEachFilter (int channel, Fn&& fn)
    {
        for (auto* stage : { shelf, airBell, dip, ductBell, lowPass, sparkHighPass })
            fn (stage[channel]);
    }
};
