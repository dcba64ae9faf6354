#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <memory>

namespace kelvaro::host
{
struct LevelReport
{
    double levelDb = -200.0;    // RMS over all channels, dBFS
    double highBandDb = -200.0; // RMS above 8 kHz (4th-order high-pass), dBFS
    // As ITU-R BS.1770 / EBU R 128 measure them (libebur128); minus infinity
    // for silence (and the loudness for audio too short to gate).
    double loudnessLufs = -HUGE_VAL; // integrated loudness
    double loudnessRangeLu = 0.0;    // 0 for audio shorter than the range needs
    double truePeakDb = -HUGE_VAL;   // dBTP, largest over the channels
    double samplePeakDb = -HUGE_VAL; // dBFS
};

// Measures audio fed to it a block at a time, so a file of any length can be
// measured while it streams past.
class SignalMeter
{
public:
    SignalMeter (int numChannels, double sampleRate);
    ~SignalMeter();

    void addInterleaved (const float* samples, int frames);
    LevelReport report() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

LevelReport analyse (const juce::AudioBuffer<float>&, double sampleRate);

// A figure to one decimal, "-inf" for silence's; and "before -> after".
juce::String formatFigure (double);
juce::String formatBeforeAfter (double before, double after);

// A short stereo test signal with the kind of content the effect works on:
// a voiced tone, crisp noise bursts and a faint constant air band.
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds);
} // namespace kelvaro::host
