/*
 * Drives the pure gesture functions through table cases. These are the fan drag and speed strip
 * that turn pointer positions into speeds, the mode button hit test, the absolute and relative
 * fader mappings, the readout zone under a fader, and the conversions of typed percent and hertz.
 * Every function gets explicit rectangles and positions, so the cases fix the numbers the
 * surface's mouse handlers are expected to produce, including clamping at both ends of each range.
 */
#include "surface/Gestures.h"

#include <gtest/gtest.h>

using namespace gestures;

TEST (Gestures, FanDragFollowsTheWholeMovement)
{
    struct Case
    {
        int start;
        float dy; // upwards, in pixels
        bool fine, danger;
        int expected;
    };
    // The cases fit a gain of the range's top per 170 px upward. 85 px from 0 gives 99 × 0.5 =
    // 49.5, rounded to 50. The fine modifier gives a quarter, 24.75, rounded to 25. In danger, 34
    // px gives 149 × 0.2 = 29.8, rounded to 30, for 129. Results clamp to 0..99, or 99..149 in
    // danger.
    const Case cases[] = {
        { 0, 170.0f, false, false, 99 },   { 0, 85.0f, false, false, 50 },  { 50, -85.0f, false, false, 0 },
        { 0, 1000.0f, false, false, 99 },  { 0, 170.0f, true, false, 25 },  { 99, 170.0f, false, true, 149 },
        { 120, -1000.0f, false, true, 99 }, { 99, 34.0f, false, true, 129 }, { 40, 0.0f, false, false, 40 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fanDragSpeed (c.start, 300.0f, 300.0f - c.dy, c.fine, c.danger), c.expected)
            << c.start << " " << c.dy << " fine " << c.fine << " danger " << c.danger;
}

TEST (Gestures, SpeedStripSpreadsTheRangeAcrossItsWidth)
{
    const juce::Rectangle<float> strip { 100.0f, 10.0f, 200.0f, 8.0f };
    struct Case
    {
        float x;
        bool danger;
        int expected;
    };
    // Across the 200 px strip from x 100, the middle gives 0.5 × 99 = 49.5, rounded to 50, or 99 +
    // 0.5 × 50 = 124 in danger. Positions beyond either end clamp.
    const Case cases[] = { { 100.0f, false, 0 }, { 200.0f, false, 50 }, { 300.0f, false, 99 }, { 50.0f, false, 0 },
                           { 400.0f, false, 99 }, { 100.0f, true, 99 }, { 200.0f, true, 124 }, { 300.0f, true, 149 } };
    for (const auto& c : cases)
        EXPECT_EQ (stripSpeed (c.x, strip, c.danger), c.expected) << c.x << " danger " << c.danger;
    // The danger range starts at 99, where the normal range ends.
    EXPECT_EQ (speedRange (false).lo, 0);
    EXPECT_EQ (speedRange (true).lo, 99);
}

TEST (Gestures, ModeButtonUnderOrNearestInTheRow)
{
    const std::array<juce::Rectangle<float>, 3> buttons { juce::Rectangle<float> { 0.0f, 0.0f, 40.0f, 20.0f },
                                                          { 60.0f, 0.0f, 40.0f, 20.0f },
                                                          { 120.0f, 0.0f, 40.0f, 20.0f } };
    struct Case
    {
        float x, y;
        int expected;
    };
    // Between the buttons at 40 and 60 the nearest button wins, and 50, equally far from both,
    // goes left. Points just outside the row (x −3, y −1.5 or y 21) still count. x −5, y 23 and x
    // 165 miss and return −1.
    const Case cases[] = {
        { 20.0f, 10.0f, 0 },  { 80.0f, 10.0f, 1 },  { 159.0f, 19.0f, 2 }, // on a button
        { 45.0f, 10.0f, 0 },  { 55.0f, 10.0f, 1 },  { 50.0f, 10.0f, 0 },  // between: nearest, a tie keeps the left
        { -3.0f, -1.5f, 0 },  { 163.0f, 21.0f, 2 },                      // in the row's slack
        { -5.0f, 10.0f, -1 }, { 80.0f, 23.0f, -1 }, { 165.0f, 10.0f, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (modeButtonAt ({ c.x, c.y }, buttons), c.expected) << c.x << ", " << c.y;
}

TEST (Gestures, FaderValuesFromPositionAndMovement)
{
    const juce::Rectangle<float> fader { 10.0f, 100.0f, 20.0f, 200.0f };
    // The fader spans y 100 to 300 with 1 at the top and 0 at the bottom, so y 200 gives 0.5, and
    // points above or below clamp.
    const std::pair<float, float> absolute[] = { { 100.0f, 1.0f }, { 200.0f, 0.5f }, { 300.0f, 0.0f },
                                                 { 50.0f, 1.0f },  { 350.0f, 0.0f } };
    for (auto [y, value] : absolute)
        EXPECT_FLOAT_EQ (faderValueAt ({ 20.0f, y }, fader), value) << y;

    struct Relative
    {
        float start, dy, expected;
    };
    // A relative drag adds the upward distance over the fader height: 50 px over 200 px is +0.25.
    // Results clamp to 0..1.
    const Relative relative[] = { { 0.5f, 50.0f, 0.75f }, { 0.5f, -50.0f, 0.25f }, { 0.9f, 100.0f, 1.0f },
                                  { 0.1f, -100.0f, 0.0f } };
    for (const auto& r : relative)
        EXPECT_FLOAT_EQ (relativeFaderValue (r.start, 300.0f, 300.0f - r.dy, 200.0f), r.expected) << r.dy;
}

TEST (Gestures, ReadoutZoneIsTheFadersBottomStrip)
{
    const juce::Rectangle<float> fader { 10.0f, 100.0f, 20.0f, 200.0f }; // bottom at 300
    struct Case
    {
        float x, y;
        bool inside;
    };
    // The zone runs from y 288, 12 px above the bottom, up to but not including 299, with x from
    // 10 up to but not including 30.
    const Case cases[] = { { 10.0f, 288.0f, true }, { 29.9f, 298.9f, true }, { 30.0f, 290.0f, false },
                           { 9.9f, 290.0f, false }, { 20.0f, 287.9f, false }, { 20.0f, 299.0f, false } };
    for (const auto& c : cases)
        EXPECT_EQ (inReadoutZone (fader, { c.x, c.y }), c.inside) << c.x << ", " << c.y;
    // An empty fader has no zone, even at its own origin.
    EXPECT_FALSE (inReadoutZone ({}, { 0.0f, 0.0f }));
}

TEST (Gestures, TypedValuesClampToTheirRange)
{
    // Percent is divided by 100 and clamped to 0..1.
    const std::pair<int, float> vent[] = { { 0, 0.0f }, { 70, 0.7f }, { 100, 1.0f }, { 250, 1.0f }, { -5, 0.0f } };
    for (auto [typed, value] : vent)
        EXPECT_FLOAT_EQ (ventFromTypedPercent (typed), value) << typed;

    // Shape 0 is 1500 Hz and shape 1 is 300 Hz. The middle, 671, lies near the geometric mean of
    // the two (about 670.8), and typed values past either end clamp.
    const std::pair<int, float> duct[] = { { 2000, 0.0f }, { 1500, 0.0f }, { 671, 0.5f }, { 300, 1.0f }, { 100, 1.0f } };
    for (auto [typed, shape] : duct)
        EXPECT_NEAR (shapeFromTypedHertz (typed), shape, 1.0e-3f) << typed;
    // The value clamped at 1500 must be positive zero. A negative zero would equal 0.0 in
    // EXPECT_NEAR but fail this check.
    EXPECT_FALSE (std::signbit (shapeFromTypedHertz (1500)));

    // ductHertz reverses the mapping and returns whole hertz.
    const std::pair<float, int> hertz[] = { { 0.0f, 1500 }, { 0.5f, 671 }, { 1.0f, 300 } };
    for (auto [shape, hz] : hertz)
        EXPECT_EQ (ductHertz (shape), hz) << shape;
}
