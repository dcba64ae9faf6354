#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The response curve's numbers: its frequency grid, smoothing, axes and the
// mapping of magnitudes to points, kept apart from the painting so they can
// be checked on their own.

constexpr int curvePointCount = 512;

using CurveValues = std::array<double, (size_t) curvePointCount>;
using CurvePoints = std::array<juce::Point<float>, (size_t) curvePointCount>;

// 20 Hz to 20 kHz, logarithmic: point k is at 20 x 1000^(k / 511) Hz.
const CurveValues& curveFrequencies() noexcept;

// Two passes of an 11-tap 1 / (1 + d^2) mean; the ends repeat the end values.
// After each pass every value is raised to at least 1e-6.
void smoothCurve (CurveValues& magnitudes) noexcept;

// Decibel axis: -6 dB at the bottom, +18 dB at the top (+24 in danger mode).
struct CurveAxes
{
    juce::Rectangle<float> area;
    float topDb = 18.0f;

    static constexpr float bottomDb = -6.0f;

    static CurveAxes forArea (juce::Rectangle<float> area, bool dangerMode) noexcept;

    float yForLevel (float db) const noexcept;
    float xForFrequency (double hz) const noexcept;
};

// Levels that get a horizontal grid line: -6, 0, 6, 12, and 18 in danger mode.
int curveGridLevels (bool dangerMode, std::array<float, 5>& levels) noexcept;

// Blends each magnitude toward 1 by the vent amount (clamped to 0..1), converts
// it to decibels and maps it into the area, clipped at its edges.
void mapCurvePoints (const CurveValues& magnitudes, float ventAmount, const CurveAxes& axes,
                     CurvePoints& points) noexcept;

// Control point of the quadratic segment that ends at point i + 1, kept in the area.
juce::Point<float> curveControlPoint (const CurvePoints& points, int i, juce::Rectangle<float> area) noexcept;
