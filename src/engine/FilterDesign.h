#pragma once

#include <array>

// The filter designs shared by the engine and the response model, so the
// curve the editor shows is always built from the very same coefficients.
// Each design is a biquad in JUCE's array form { b0, b1, b2, a0, a1, a2 }.
namespace kelvaro::design
{
using Biquad = std::array<float, 6>;

// Shelf and air-bell boost in dB for a fan speed.
float boostDecibels (int speed) noexcept;

// Below 44.1 kHz some fixed design frequencies would reach Nyquist, where the
// design formulas break down. Every design frequency is therefore capped at
// sampleRate * 22000 / 44100, the place of the highest design frequency at
// 44.1 kHz; at 44.1 kHz and above the cap changes nothing.
double capFrequency (double frequency, double sampleRate) noexcept;

// Duct amounts at or below this are flat, and engine redesigns ignore
// changes no larger than this.
inline constexpr float shapeThreshold = 0.0001f;

Biquad ductBell (double sampleRate, float shape) noexcept;

struct Equaliser
{
    Biquad shelf, airBell, dip, lowPass;
};

// LOW, MED and HIGH; speed 0 to the top of the danger range.
Equaliser equaliser (double sampleRate, int speed, int mode) noexcept;

Biquad sparkHighPass (double sampleRate) noexcept;

// The SPARK enhancer's weight for its high-pass band: base^1.5 * sqrt(10).
float sparkGain (int speed) noexcept;
} // namespace kelvaro::design
