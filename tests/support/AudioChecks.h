#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Full-scale input and the bound its output must keep, shared by the tests
// that drive the processor directly and those that go through the VST3 host.
namespace kelvaro::test
{
// No sample above +36 dBFS for a full-scale input.
inline constexpr float loudestAllowed = 63.1f;

inline void fillFullScale (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 2.0f * random.nextFloat() - 1.0f);
}

// Full-scale noise, the same for the same seed.
inline juce::AudioBuffer<float> fullScaleNoise (int channels, int samples, juce::int64 seed)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    juce::Random random (seed);
    fillFullScale (buffer, random);
    return buffer;
}

// Largest magnitude in the buffer; infinite when any sample is not finite.
inline float peakOf (const juce::AudioBuffer<float>& buffer)
{
    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float x = buffer.getSample (ch, i);
            peak = std::isfinite (x) ? std::max (peak, std::abs (x)) : std::numeric_limits<float>::infinity();
        }
    return peak;
}
} // namespace kelvaro::test
