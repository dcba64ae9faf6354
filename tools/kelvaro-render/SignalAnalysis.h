#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace kelvaro::host
{
struct LevelReport
{
    double levelDb = -200.0;    // RMS over all channels, dBFS
    double highBandDb = -200.0; // RMS above 8 kHz (4th-order high-pass), dBFS
};

LevelReport analyse (const juce::AudioBuffer<float>&, double sampleRate);

// A short stereo test signal with the kind of content the effect works on:
// a voiced tone, crisp noise bursts and a faint constant air band.
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds);
} // namespace kelvaro::host
