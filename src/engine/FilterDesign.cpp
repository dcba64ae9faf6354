/*
 * Computes biquad coefficients for the duct bell, the three equaliser modes and the spark
 * high-pass from sample rate, speed, mode and shape. Every frequency passes through capFrequency.
 * A per-mode table supplies the shelf, air and dip frequencies and Qs, while the speed curves from
 * the rules header set the boost, the dip depth and the low-pass cutoff.
 */
#include "engine/FilterDesign.h"

#include "engine/AirRules.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace kelvaro::design
{
namespace
{
using Design = juce::dsp::IIR::ArrayCoefficients<float>;

struct ModeRow
{
    // lowPassFactor scales how far the low-pass cutoff falls as speed rises.
    float shelfFrequency, shelfQ, airFrequency, airQ, dipFrequency, lowPassFactor;
};

// LOW, MED, HIGH.
constexpr ModeRow modeRows[] = {
    { 6000.0f, 0.25f, 14000.0f, 0.15f, 7000.0f, 0.25f },
    { 4500.0f, 0.30f, 11000.0f, 0.22f, 5500.0f, 0.55f },
    { 3200.0f, 0.38f, 8000.0f, 0.35f, 4000.0f, 1.00f },
};

float capped (float frequency, double sampleRate) noexcept
{
    return (float) capFrequency (frequency, sampleRate);
}
} // namespace

float boostDecibels (int speed) noexcept
{
    const float base = rules::baseAmount ((float) speed);
    const float over = rules::overAmount ((float) speed);
    // Speed 0 gives 0 dB. Speed 99 (base 1, over 0) gives 1 * 11.5 * 0.5 = 5.75 dB. Speed 149
    // (over 1) gives 1.5 * 18.5 * 0.5 = 13.875 dB.
    return (std::pow (base, 1.55f) + 0.5f * over) * (11.5f + 7.0f * over) * 0.5f;
}

double capFrequency (double frequency, double sampleRate) noexcept
{
    // At 22050 Hz the cap is 11000 Hz. At 48 kHz it is about 23946 Hz, above every design
    // frequency.
    return std::min (frequency, sampleRate * 22000.0 / 44100.0);
}

Biquad ductBell (double sampleRate, float shape) noexcept
{
    auto centre = (float) rules::ductTopHz;
    float gain = 1.0f;
    // At or below the threshold the bell stays at 1500 Hz with unity gain, which is flat. At shape
    // 1 it sits at 300 Hz and cuts 2.2 dB.
    if (shape > shapeThreshold)
    {
        centre = rules::ductCentreHz (shape);
        gain = juce::Decibels::decibelsToGain (-2.2f * std::sqrt (shape));
    }
    return Design::makePeakFilter (sampleRate, capped (centre, sampleRate), 0.6f, gain);
}

Equaliser equaliser (double sampleRate, int speed, int mode) noexcept
{
    // Out-of-range modes, spark (3) included, are clamped to 0..2, so spark takes the HIGH row.
    const auto& row = modeRows[juce::jlimit (0, (int) rules::lastEqualiserMode, mode)];
    const float base = rules::baseAmount ((float) speed);
    const float boost = juce::Decibels::decibelsToGain (boostDecibels (speed));
    // Example: HIGH mode at base 1 gives 22000 - 3500 = 18500 Hz; jlimit keeps the result within
    // 9000..22000.
    const float cutoff = juce::jlimit (9000.0f, 22000.0f, 22000.0f - row.lowPassFactor * 3500.0f * base);

    return {
        Design::makeHighShelf (sampleRate, capped (row.shelfFrequency, sampleRate), row.shelfQ, boost),
        Design::makePeakFilter (sampleRate, capped (row.airFrequency, sampleRate), row.airQ, boost),
        Design::makePeakFilter (sampleRate, capped (row.dipFrequency, sampleRate), 0.4f,
                                juce::Decibels::decibelsToGain (-2.0f * base)),
        Design::makeLowPass (sampleRate, capped (cutoff, sampleRate), 0.6f),
    };
}

Biquad sparkHighPass (double sampleRate) noexcept
{
    return Design::makeHighPass (sampleRate, capped (9000.0f, sampleRate), 0.7f);
}

float sparkGain (int speed) noexcept
{
    // Speed 99 gives sqrt(10) ≈ 3.162 and speed 0 gives 0. Above 99, baseAmount's clamp holds the
    // gain at sqrt(10).
    return std::pow (rules::baseAmount ((float) speed), 1.5f) * std::sqrt (10.0f);
}
} // namespace kelvaro::design
