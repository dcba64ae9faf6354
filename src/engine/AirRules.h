#pragma once

#include <cmath>

// The rules every layer shares: the modes, the speed ranges and what follows
// from a fan speed, and the duct's sweep. The engine, the editor, the unit's
// drawing and the panel all read them from here, so changing the danger range
// or the sweep is a one-line edit.
namespace kelvaro::rules
{
enum Mode : int
{
    low = 0,
    med = 1,
    high = 2,
    spark = 3
};
inline constexpr int numModes = 4;
inline constexpr int lastEqualiserMode = high;

enum Theme : int
{
    light = 0,
    dark = 1,
    retro = 2
};
inline constexpr int numThemes = 3;

inline constexpr int maxOrdinarySpeed = 99; // top of the normal range
inline constexpr int maxSpeed = 149;        // top of the danger range
inline constexpr int warningSpeed = 79;     // the readout starts to turn red here

// The same clamp as juce::jlimit (0, 1, x): NaN passes through.
constexpr float clampUnit (float x) noexcept
{
    return x < 0.0f ? 0.0f : (1.0f < x ? 1.0f : x);
}

// base = speed / 99, clamped to 0..1.
constexpr float baseAmount (float speed) noexcept
{
    return clampUnit (speed / (float) maxOrdinarySpeed);
}

// over = (speed - 99) / 50, clamped: how far into the danger range.
constexpr float overAmount (float speed) noexcept
{
    return clampUnit ((speed - (float) maxOrdinarySpeed) / (float) (maxSpeed - maxOrdinarySpeed));
}

// (speed - 79) / 20, clamped: how far from the warning speed to the top of
// the normal range.
constexpr float dangerAmount (float speed) noexcept
{
    return clampUnit ((speed - (float) warningSpeed) / (float) (maxOrdinarySpeed - warningSpeed));
}

// The top of the range the controls show: 99, or 149 in danger mode.
constexpr int topSpeed (bool dangerMode) noexcept
{
    return dangerMode ? maxSpeed : maxOrdinarySpeed;
}

// speed over the top of the shown range, clamped.
constexpr float speedFraction (float speed, bool dangerMode) noexcept
{
    return clampUnit (speed / (float) topSpeed (dangerMode));
}

// The duct bell's centre sweeps f = 1500 * 0.2^shape: 1500 Hz at 0 down to
// 300 Hz at 1. Templated so the filter design keeps float arithmetic and the
// editor double.
inline constexpr double ductTopHz = 1500.0, ductSweepBase = 0.2;
inline constexpr double ductBottomHz = ductTopHz * ductSweepBase;

template <typename T>
T ductCentreHz (T shape) noexcept
{
    return (T) ductTopHz * std::pow ((T) ductSweepBase, shape);
}

// The inverse: the shape that puts the centre at `hz`.
inline double ductShapeForHz (double hz) noexcept
{
    return std::log (hz / ductTopHz) / std::log (ductSweepBase);
}
} // namespace kelvaro::rules
