/*
 * Shared helpers for the panel tests: paintOver renders one drawing lambda into a fresh opaque
 * image, and the rest compare colours, pixels and rectangles with explicit tolerances. pixelIs
 * returns a gtest AssertionResult so a failure prints the coordinates and both colours.
 */
#pragma once

#include "surface/SurfaceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kelvaro::test
{
// Paints one drawing call into an opaque image of the given size and background.
template <typename Draw>
juce::Image paintOver (int width, int height, juce::Colour background, Draw&& draw)
{
    // The image starts cleared; fillAll makes every pixel opaque before drawing, which lets
    // blended predict each translucent fill.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);
    draw (g);
    return image;
}

// Colour c drawn at the given alpha over an opaque background.
inline juce::Colour blended (juce::Colour background, juce::Colour c, float alpha)
{
    // Matches a fill at alpha over the opaque background: alpha 0.12 gives the panel's strip
    // colour.
    return background.overlaidWith (c.withAlpha (alpha));
}

inline ::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour want,
                                           int tolerance = 1)
{
    const auto got = image.getPixelAt (x, y);
    // Each RGB channel may differ by up to tolerance, default 1, but alpha must match exactly.
    if (std::abs (got.getRed() - want.getRed()) <= tolerance && std::abs (got.getGreen() - want.getGreen()) <= tolerance
        && std::abs (got.getBlue() - want.getBlue()) <= tolerance && got.getAlpha() == want.getAlpha())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << got.toDisplayString (true)
                                         << ", expected " << want.toDisplayString (true);
}

// Whether any pixel of the area differs from the background.
inline bool hasInk (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    // Exact colour comparison, returning at the first differing pixel; an empty area returns
    // false.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != background)
                return true;
    return false;
}

inline void expectRect (juce::Rectangle<float> actual, juce::Rectangle<float> expected, const char* what)
{
    // Absorbs float rounding in layout sums such as 30 + 8.68.
    constexpr float tolerance = 1e-3f;
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance) << what;
}
} // namespace kelvaro::test
