/*
 * Test helpers for drawing tests. expectRect and isColour compare geometry and colours with
 * readable failure messages. applyLookState sets a KelvUI's flags for one of six looks. lookName
 * and allLooks let a test loop over every look and name the one that failed.
 */
#pragma once

#include "surface/SurfaceTestSupport.h"

#include <gtest/gtest.h>

namespace kelvaro::test
{
using RectF = juce::Rectangle<float>;

// Each of the four values is checked on its own within 1e-3, so small float rounding in layout
// still passes; `what` tags every failure with the case being checked.
inline void expectRect (RectF actual, RectF expected, const std::string& what)
{
    constexpr float tolerance = 1.0e-3f;
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance) << what;
}

// Returns an AssertionResult rather than asserting, so EXPECT_TRUE (isColour (...)) reports both
// colours as display strings when they differ, including alpha.
inline ::testing::AssertionResult isColour (juce::Colour actual, juce::uint32 expected)
{
    if (actual.getARGB() == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour is " << actual.toDisplayString (true) << ", expected "
                                         << juce::Colour (expected).toDisplayString (true);
}

// The looks by the state that selects them (enabled, mode 1 unless SPARK).
enum class LookState { light, dark, retro, off, danger, spark };

// Every flag is written on each call, so a look applied after another keeps nothing from it; for
// example danger gives enabled, dangerMode, mode 1 and speed 120, while spark gives mode 3 and
// speed 50.
inline void applyLookState (KelvUI& ui, LookState look)
{
    ui.enabled = look != LookState::off;
    ui.darkTheme = look == LookState::dark;
    ui.retroTheme = look == LookState::retro;
    ui.dangerMode = look == LookState::danger;
    ui.mode = look == LookState::spark ? 3 : 1;
    ui.speed = look == LookState::danger ? 120 : 50;
}

inline const char* lookName (LookState look)
{
    constexpr const char* names[] = { "light", "dark", "retro", "off", "danger", "spark" };
    // The enum's value is used as the index, so this array must list the names in the enum's
    // order.
    return names[(int) look];
}

inline constexpr LookState allLooks[] = { LookState::light, LookState::dark, LookState::retro,
                                          LookState::off, LookState::danger, LookState::spark };
} // namespace kelvaro::test
