/*
 * Tests the response curve path from magnitudes to screen points: curveFrequencies gives 512
 * log-spaced frequencies, smoothCurve spreads and floors magnitudes in place, mapCurvePoints turns
 * them into points through CurveAxes, and curveControlPoint derives a control point held inside
 * the area. The drawing tests check that drawResponseCurve passes the surface's speed, mode and
 * shape to getResponse once per paint, scales the result by the vent, and adds an 18 dB grid line
 * in danger mode.
 */
#include "panel/CurveMapping.h"
#include "panel/PanelTestSupport.h"
#include "surface/SurfaceTestSupport.h"

#include <cmath>

using namespace kelvaro::test;

namespace
{
// x runs 10 to 310 and y 20 to 140, the values the axis checks use.
const juce::Rectangle<float> curveArea (10.0f, 20.0f, 300.0f, 120.0f);

CurveValues filled (double value)
{
    CurveValues v;
    v.fill (value);
    return v;
}

CurvePoints mapped (const CurveValues& magnitudes, float ventAmount, bool danger = false)
{
    CurvePoints points;
    mapCurvePoints (magnitudes, ventAmount, CurveAxes::forArea (curveArea, danger), points);
    return points;
}

// A steep lift above 5 kHz up to +30 dB, well past the top of the range.
void steepLift (const double* f, double* m, int n, int, int, float)
{
    for (int i = 0; i < n; ++i)
        m[i] = f[i] > 5000.0 ? std::pow (10.0, 1.5) : 1.0;
}
} // namespace

TEST (CurveMappingTest, FrequenciesRunLogarithmicallyFrom20HzTo20kHz)
{
    const auto& f = curveFrequencies();
    EXPECT_DOUBLE_EQ (f[0], 20.0);
    EXPECT_NEAR (f[511], 20000.0, 1e-9);
    // Point k is 20 x 1000^(k / 511), so the geometric mean of 20 and 20000, about 632.5 Hz, lands
    // mid-area at x 160.
    for (int k : { 1, 100, 255, 400 })
        EXPECT_NEAR (f[(size_t) k], 20.0 * std::pow (1000.0, k / 511.0), 1e-9);

    const auto axes = CurveAxes::forArea (curveArea, false);
    EXPECT_FLOAT_EQ (axes.xForFrequency (20.0), 10.0f);
    EXPECT_FLOAT_EQ (axes.xForFrequency (20000.0), 310.0f);
    EXPECT_NEAR (axes.xForFrequency (std::sqrt (20.0 * 20000.0)), 160.0f, 1e-3f);
}

TEST (CurveMappingTest, SmoothingWidensAndLowersAPeakAndRepeatsTheEnds)
{
    auto constant = filled (3.0);
    smoothCurve (constant);
    for (double m : constant)
        EXPECT_NEAR (m, 3.0, 1e-12);

    // A single point at the first frequency: the missing neighbours repeat it.
    auto edge = filled (1.0);
    edge[0] = 4.0;
    smoothCurve (edge);
    EXPECT_NEAR (edge[0], 2.5960006, 1e-6);
    EXPECT_NEAR (edge[1], 2.0947192, 1e-6);
    EXPECT_GT (edge[10], 1.0);
    EXPECT_EQ (edge[11], 1.0);

    auto peak = filled (1.0);
    peak[256] = 2.0;
    smoothCurve (peak);
    EXPECT_NEAR (peak[256], 1.2061404, 1e-6);
    // The peak spreads symmetrically and leaves points 11 away untouched.
    EXPECT_NEAR (peak[253], peak[259], 1e-12);
    EXPECT_NEAR (peak[259], 1.0607210, 1e-6);
    EXPECT_EQ (peak[245], 1.0);

    // Nothing falls below the floor, not even a hole or a NaN.
    auto hole = filled (0.0);
    hole[100] = std::numeric_limits<double>::quiet_NaN();
    smoothCurve (hole);
    // Zeros and the NaN all come out at the 1e-6 floor.
    for (double m : hole)
        EXPECT_EQ (m, 1e-6);
}

TEST (CurveMappingTest, AxesSpanMinus6To18OrTo24InDangerMode)
{
    const auto normal = CurveAxes::forArea (curveArea, false);
    const auto danger = CurveAxes::forArea (curveArea, true);
    // Normal range -6..18 dB over 120 px is 5 px per dB, so 0 dB sits at 20 + 18 x 5 = 110;
    // danger's 30 dB range gives 4 px per dB, putting 18 dB at 44 and 0 dB at 116.
    EXPECT_FLOAT_EQ (normal.yForLevel (18.0f), 20.0f);
    EXPECT_FLOAT_EQ (normal.yForLevel (0.0f), 110.0f);
    EXPECT_FLOAT_EQ (normal.yForLevel (-6.0f), 140.0f);
    EXPECT_FLOAT_EQ (danger.yForLevel (24.0f), 20.0f);
    EXPECT_FLOAT_EQ (danger.yForLevel (18.0f), 44.0f);
    EXPECT_FLOAT_EQ (danger.yForLevel (0.0f), 116.0f);

    std::array<float, 5> levels;
    // Returns the count written; only danger adds the fifth level, 18.
    EXPECT_EQ (curveGridLevels (false, levels), 4);
    EXPECT_EQ (curveGridLevels (true, levels), 5);
    EXPECT_EQ (levels, (std::array<float, 5> { -6.0f, 0.0f, 6.0f, 12.0f, 18.0f }));
}

TEST (CurveMappingTest, VentBlendsTowardZeroDbAndTheRangeClips)
{
    const auto boost = filled (10.0); // +20 dB

    // A vent of 0, negative or NaN leaves every magnitude at 1, so the line is flat at 0 dB.
    for (float ventAmount : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
        for (const auto& p : mapped (boost, ventAmount))
            EXPECT_FLOAT_EQ (p.y, 110.0f) << "flat at 0 dB with vent " << ventAmount;

    // Half the vent: 1 + (3 - 1) x 0.5 = 2, that is +6.02 dB.
    const auto half = mapped (filled (3.0), 0.5f);
    EXPECT_NEAR (half[7].y, CurveAxes::forArea (curveArea, false).yForLevel (6.0206f), 1e-3f);

    for (const auto& p : mapped (boost, 1.0f))
        EXPECT_FLOAT_EQ (p.y, 20.0f) << "+20 dB clips to the top";
    for (const auto& p : mapped (boost, 7.0f))
        EXPECT_FLOAT_EQ (p.y, 20.0f) << "vent above 1 counts as 1";
    for (const auto& p : mapped (boost, 1.0f, true))
        EXPECT_FLOAT_EQ (p.y, 20.0f + 4.0f / 30.0f * 120.0f) << "+20 dB fits the danger range";
    for (const auto& p : mapped (filled (0.1), 1.0f))
        EXPECT_FLOAT_EQ (p.y, 140.0f) << "-20 dB clips to the bottom";
    // 1e-6 is -120 dB and clips to the bottom like -20 dB.
    for (const auto& p : mapped (filled (1e-6), 1.0f))
        EXPECT_FLOAT_EQ (p.y, 140.0f);

    const auto points = mapped (boost, 1.0f);
    EXPECT_FLOAT_EQ (points[0].x, 10.0f);
    EXPECT_FLOAT_EQ (points[511].x, 310.0f);
}

TEST (CurveMappingTest, ControlPointsStayInTheArea)
{
    CurvePoints points;
    for (int k = 0; k < curvePointCount; ++k)
        points[(size_t) k] = { 10.0f + (float) k, k < 200 ? 140.0f : 20.0f };

    // Points step from y 140 to y 20 at index 200 and x is 10 + k.
    const auto rising = curveControlPoint (points, 200, curveArea);
    EXPECT_FLOAT_EQ (rising.y, 20.0f); // 20 + (20 - 140) / 2 would leave the area
    // x comes out at 211, the x of point 201; at index 510 it is held at the area's right edge,
    // 310.
    EXPECT_FLOAT_EQ (rising.x, 211.0f);
    const auto last = curveControlPoint (points, 510, curveArea);
    EXPECT_FLOAT_EQ (last.x, 310.0f);
}

TEST (ResponseCurveDrawing, AsksForTheSurfaceSettingsAndFollowsTheVent)
{
    ControlledSurface s;
    s->speed = 120;
    s->mode = 3;
    s->shape = 0.25f;
    s->vent = 1.0f;

    auto paint = [&] { return paintOver (320, 150, juce::Colours::black, [&] (juce::Graphics& g)
                                         { s->drawResponseCurve (g, curveArea, juce::Colour (0xff00ff41)); }); };
    // With getResponse unset every magnitude is 1, so the curve is flat at 0 dB.
    const auto flat = paint(); // no callback: 0 dB everywhere

    int calls = 0;
    s->getResponse = [&] (const double* f, double* m, int n, int speedValue, int modeValue, float shapeValue)
    {
        ++calls;
        EXPECT_EQ (n, 512);
        EXPECT_DOUBLE_EQ (f[0], 20.0);
        EXPECT_NEAR (f[511], 20000.0, 1e-9);
        EXPECT_EQ (speedValue, 120);
        EXPECT_EQ (modeValue, 3);
        EXPECT_EQ (shapeValue, 0.25f);
        steepLift (f, m, n, speedValue, modeValue, shapeValue);
    };
    const auto lifted = paint();
    // One paint asks for the response exactly once.
    EXPECT_EQ (calls, 1);
    EXPECT_FALSE (samePixels (lifted, flat));

    // getVent, where set, wins over the mirrored vent.
    s->getVent = [] { return 0.0f; };
    // getVent returning 0 makes the lifted response paint flat even with vent still 1.
    EXPECT_TRUE (samePixels (paint(), flat));
    s->getVent = nullptr;
    s->vent = 0.0f;
    EXPECT_TRUE (samePixels (paint(), flat));

    s->vent = 1.0f;
    EXPECT_TRUE (samePixels (paint(), lifted));
}

TEST (ResponseCurveDrawing, DangerModeAddsTheGridLineAt18Db)
{
    ControlledSurface s;
    const juce::Rectangle<float> area (0.0f, 0.0f, 300.0f, 120.0f);
    const juce::Colour glass (0xff111318);
    auto paint = [&] { return paintOver (300, 120, glass, [&] (juce::Graphics& g)
                                         { s->drawResponseCurve (g, area, juce::Colour (0xffff2020)); }); };

    // 18 dB sits at y = 24 in the danger range; x = 150 is clear of the frequency lines.
    EXPECT_TRUE (pixelIs (paint(), 150, 23, glass, 0));
    s->dangerMode = true;
    const auto danger = paint();
    // Either of rows 23 and 24 may carry the antialiased line at y 24, so only both being glass
    // fails.
    EXPECT_FALSE (pixelIs (danger, 150, 23, glass, 0) && pixelIs (danger, 150, 24, glass, 0));
}
