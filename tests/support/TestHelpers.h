#pragma once

#include "plugin/Kelvaro2AudioProcessor.h"

#include <cmath>

namespace kelvaro::test
{
// Sets a parameter by its plain value, as the editor and hosts do.
inline void setPlain (Kelvaro2AudioProcessor& p, const char* id, float plain)
{
    auto* rp = p.parameters.getParameter (id);
    rp->setValueNotifyingHost (rp->convertTo0to1 (plain));
}

inline float plainValue (Kelvaro2AudioProcessor& p, const char* id)
{
    return p.parameters.getRawParameterValue (id)->load();
}

// One mono input and one mono output bus; false when the processor refuses it.
inline bool setMonoLayout (juce::AudioProcessor& p)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    return p.setBusesLayout (mono);
}

// The state block the processor writes, as a host would save it.
inline juce::MemoryBlock stateOf (Kelvaro2AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void fillSine (juce::AudioBuffer<float>& buffer, double frequency, double sampleRate, float amplitude,
                      int startSample = 0)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency
                                                                     * (startSample + i) / sampleRate));
}

inline double toDecibels (double gain)
{
    return 20.0 * std::log10 (gain);
}

// Runs a sine through the processor block by block and returns the steady-state
// gain of channel 0 (output RMS over input RMS over the last half).
inline double measureGain (Kelvaro2AudioProcessor& p, double frequency, double sampleRate, float amplitude,
                           int blockSize = 512, double seconds = 0.5)
{
    const int total = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> block (p.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;
    double inSquares = 0.0, outSquares = 0.0;

    for (int start = 0; start < total; start += blockSize)
    {
        fillSine (block, frequency, sampleRate, amplitude, start);
        juce::AudioBuffer<float> input;
        input.makeCopyOf (block);
        p.processBlock (block, midi);
        if (start >= total / 2)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                inSquares += juce::square ((double) input.getSample (0, i));
                outSquares += juce::square ((double) block.getSample (0, i));
            }
        }
    }
    return std::sqrt (outSquares / inSquares);
}
} // namespace kelvaro::test
