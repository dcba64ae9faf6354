/*
 * Computes the numbers behind the response curve: a log-spaced frequency table built once, a
 * two-pass smoothing of the 512 magnitudes, and the conversion of magnitudes into points inside a
 * drawing area. mapCurvePoints uses CurveAxes for the vertical decibel mapping and spaces points
 * evenly across the width. curveControlPoint then reads those points to shape the quadratic
 * segments between them.
 */
#include "panel/CurveMapping.h"

#include <cmath>

namespace
{
// Half-width of the kernel: 2 × 5 + 1 gives the 11 taps.
constexpr int smoothingReach = 5;
constexpr double passFloor = 1e-6, decibelFloor = 1e-5;
constexpr float normalTopDb = 18.0f, dangerTopDb = 24.0f;

// The weights 1 / (1 + d^2) for d = -5..5, already divided by their sum.
std::array<double, 2 * smoothingReach + 1> makeKernel() noexcept
{
    std::array<double, 2 * smoothingReach + 1> kernel {};
    double sum = 0.0;
    for (int d = -smoothingReach; d <= smoothingReach; ++d)
        sum += kernel[(size_t) (d + smoothingReach)] = 1.0 / (1.0 + d * d);
    for (auto& k : kernel)
        k /= sum;
    return kernel;
}

// Written so that a NaN becomes the floor too.
double atLeast (double value, double floor) noexcept
{
    return value >= floor ? value : floor;
}

void smoothingPass (const CurveValues& in, CurveValues& out) noexcept
{
    static const auto kernel = makeKernel();
    constexpr int last = curvePointCount - 1;

    for (int k = 0; k < curvePointCount; ++k)
    {
        double sum = 0.0;
        for (int d = -smoothingReach; d <= smoothingReach; ++d)
            sum += kernel[(size_t) (d + smoothingReach)] * in[(size_t) juce::jlimit (0, last, k + d)];
        // Every output is kept at or above 1e-6, also when sum is NaN.
        out[(size_t) k] = atLeast (sum, passFloor);
    }
}
} // namespace

const CurveValues& curveFrequencies() noexcept
{
    static const CurveValues frequencies = []
    {
        CurveValues f {};
        for (int k = 0; k < curvePointCount; ++k)
            f[(size_t) k] = 20.0 * std::pow (1000.0, k / (double) (curvePointCount - 1));
        return f;
    }();
    return frequencies;
}

void smoothCurve (CurveValues& magnitudes) noexcept
{
    CurveValues scratch;
    // The second pass writes back into the caller's array. Input and output must differ, because
    // each pass reads neighbours of points it has already written.
    smoothingPass (magnitudes, scratch);
    smoothingPass (scratch, magnitudes);
}

CurveAxes CurveAxes::forArea (juce::Rectangle<float> r, bool dangerMode) noexcept
{
    return { r, dangerMode ? dangerTopDb : normalTopDb };
}

float CurveAxes::yForLevel (float db) const noexcept
{
    const float span = topDb - bottomDb;
    // bottomDb maps to the area's bottom and topDb to its top. With top 18 and span 24, 0 dB lands
    // 1 − 6/24 = 0.75 of the height down.
    return area.getY() + (1.0f - (db - bottomDb) / span) * area.getHeight();
}

float CurveAxes::xForFrequency (double hz) const noexcept
{
    // Inverse of the frequency table: 20 Hz maps to the left edge, 20 kHz to the right edge, and
    // about 632 Hz (20 × √1000) to the middle.
    return area.getX() + (float) (std::log (hz / 20.0) / std::log (1000.0)) * area.getWidth();
}

int curveGridLevels (bool dangerMode, std::array<float, 5>& levels) noexcept
{
    levels = { -6.0f, 0.0f, 6.0f, 12.0f, 18.0f };
    // The array always holds five levels. The count of 4 leaves out 18 dB, which is the top edge
    // in normal mode.
    return dangerMode ? 5 : 4;
}

void mapCurvePoints (const CurveValues& magnitudes, float ventAmount, const CurveAxes& axes,
                     CurvePoints& points) noexcept
{
    // A NaN or negative vent fails the test and becomes 0.
    const double v = ventAmount > 0.0f ? juce::jmin ((double) ventAmount, 1.0) : 0.0;
    const auto& r = axes.area;

    for (int k = 0; k < curvePointCount; ++k)
    {
        // v = 0 gives m = 1, a flat 0 dB line, and v = 1 keeps the raw magnitude. For example,
        // magnitude 2 at v = 0.5 gives 1.5, about 3.5 dB.
        const double m = atLeast ((magnitudes[(size_t) k] - 1.0) * v + 1.0, decibelFloor);
        const float db = juce::jlimit (CurveAxes::bottomDb, axes.topDb, (float) (20.0 * std::log10 (m)));
        const float y = juce::jlimit (r.getY(), r.getBottom(), axes.yForLevel (db));
        // x follows the index, not xForFrequency. This matches the frequency axis because the
        // table is log-spaced by index.
        points[(size_t) k] = { r.getX() + (float) k / (float) (curvePointCount - 1) * r.getWidth(), y };
    }
}

juce::Point<float> curveControlPoint (const CurvePoints& points, int i, juce::Rectangle<float> area) noexcept
{
    const auto& before = points[(size_t) (i - 1)];
    const auto& here = points[(size_t) i];
    const auto& after = points[(size_t) (i + 1)];
    // i must run from 1 to curvePointCount − 2 so that both neighbours exist. The control point is
    // the current point shifted by half the vector between its neighbours.
    const auto c = here + (after - before) / 2.0f;
    return { juce::jlimit (area.getX(), area.getRight(), c.x), juce::jlimit (area.getY(), area.getBottom(), c.y) };
}
