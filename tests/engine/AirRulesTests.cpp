/*
 * Checks the air rules' pure functions against tabulated values: the amounts a speed gives, the
 * speed's fraction of the range shown, and the duct frequency sweep and its inverse.
 */
#include "engine/AirRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kelvaro::rules;

TEST (AirRules, AmountsFromSpeed)
{
    struct Case
    {
        float speed, base, over, danger;
    };
    // Base rises as speed over 99 up to a speed of 99. Danger ramps from 79 to 99, so 89 gives
    // 0.5. Over ramps from 99 to 149, so 124 gives 0.5. All are clamped to 0..1.
    const Case cases[] = {
        { -5.0f, 0.0f, 0.0f, 0.0f },       { 0.0f, 0.0f, 0.0f, 0.0f },       { 49.5f, 0.5f, 0.0f, 0.0f },
        { 79.0f, 79.0f / 99.0f, 0.0f, 0.0f }, { 89.0f, 89.0f / 99.0f, 0.0f, 0.5f }, { 99.0f, 1.0f, 0.0f, 1.0f },
        { 124.0f, 1.0f, 0.5f, 1.0f },      { 149.0f, 1.0f, 1.0f, 1.0f },     { 200.0f, 1.0f, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (baseAmount (c.speed), c.base) << c.speed;
        EXPECT_FLOAT_EQ (overAmount (c.speed), c.over) << c.speed;
        EXPECT_FLOAT_EQ (dangerAmount (c.speed), c.danger) << c.speed;
    }
    // NaN passes the clamp, as juce::jlimit lets it.
    EXPECT_TRUE (std::isnan (baseAmount (std::numeric_limits<float>::quiet_NaN())));
}

TEST (AirRules, SpeedFractionOfTheShownRange)
{
    struct Case
    {
        float speed;
        bool dangerMode;
        int top;
        float fraction;
    };
    // The top is 99, or 149 in danger mode; the fraction is speed over top, clamped, so a speed of
    // 99 in danger mode gives 99/149.
    const Case cases[] = {
        { 0.0f, false, 99, 0.0f },  { 49.5f, false, 99, 0.5f }, { 99.0f, false, 99, 1.0f }, { 149.0f, false, 99, 1.0f },
        { 99.0f, true, 149, 99.0f / 149.0f }, { 149.0f, true, 149, 1.0f }, { -1.0f, true, 149, 0.0f },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (topSpeed (c.dangerMode), c.top);
        EXPECT_FLOAT_EQ (speedFraction (c.speed, c.dangerMode), c.fraction) << c.speed << " " << c.dangerMode;
    }
}

TEST (AirRules, DuctSweepAndItsInverse)
{
    // 670.82 is the geometric mean of 1500 and 300, so the sweep is exponential in shape.
    const std::pair<double, double> cases[] = { { 0.0, 1500.0 }, { 0.5, 670.82 }, { 1.0, 300.0 } };
    for (auto [shape, hz] : cases)
    {
        EXPECT_NEAR (ductCentreHz (shape), hz, 0.01) << shape;
        EXPECT_NEAR (ductCentreHz ((float) shape), hz, 0.01) << shape;
        EXPECT_NEAR (ductShapeForHz (hz), shape, 1.0e-5) << hz;
    }
    EXPECT_DOUBLE_EQ (ductBottomHz, 300.0);
}
