/*
 * Checks the pure frame geometry functions against fixed rectangles: the regions for each window
 * size, the title letter's hit area, the right-aligned theme words and the tooltip placement. Each
 * test passes plain rectangles in and compares every coordinate of the result, so no component is
 * created or painted. The painting and interaction tests press and probe at fixed points, and
 * these expected numbers are the positions they rely on.
 */
#include "surface/FrameLayout.h"

#include <gtest/gtest.h>

namespace
{
using RectF = juce::Rectangle<float>;

void expectRect (RectF actual, RectF expected, const char* what)
{
    // A thousandth of a pixel absorbs float rounding in fractional expectations such as 506.88,
    // while any shift of half a pixel or more still fails.
    constexpr float tolerance = 1.0e-3f;
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << what;
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << what;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance) << what;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance) << what;
}

struct FrameCase
{
    const char* name;
    RectF bounds;
    RectF content, titleRow, unit, size;
};

// Small, Large, and a window too small for any content (the footer then takes
// the whole height and the size selector 28 % of the width).
const FrameCase frameCases[] = {
    { "small", { 0, 0, 560, 420 }, { 16, 12, 528, 396 }, { 16, 12, 528, 16 }, { 26.56f, 56.44f, 506.88f, 329.12f }, { 510, 408, 48, 10 } },
    { "large", { 0, 0, 700, 525 }, { 16, 12, 668, 501 }, { 16, 12, 668, 16 }, { 29.36f, 62.74f, 641.28f, 421.52f }, { 650, 513, 48, 10 } },
    { "tiny", { 0, 0, 20, 10 }, { 16, 12, 0, 0 }, { 16, 12, 0, 0 }, { 16, 12, 0, 0 }, { 16.4f, 2, 1.6f, 6 } },
};
} // namespace

TEST (SurfaceFrameLayout, RegionsForEachWindowSize)
{
    for (const auto& c : frameCases)
    {
        // The content region is the bounds less 16 px on each side and 12 px at top and bottom:
        // 560 − 32 = 528 and 420 − 24 = 396 for the small window.
        const auto l = layoutFrame (c.bounds);
        expectRect (l.content, c.content, c.name);
        expectRect (l.titleRow, c.titleRow, c.name);
        expectRect (l.unit, c.unit, c.name);
        expectRect (l.size, c.size, c.name);
    }
}

TEST (SurfaceFrameLayout, TitleHitRectCoversFirstLetterWithMargin)
{
    // The row {16, 12, 528, 16} and an 8.5 px letter give a rectangle 2 px up and left, 8.5 + 4 =
    // 12.5 wide and 16 + 4 = 20 high.
    expectRect (titleHitRectFor ({ 16, 12, 528, 16 }, 8.5f), { 14, 10, 12.5f, 20 }, "title");
    // With no room for the title the letter keeps its width.
    expectRect (titleHitRectFor ({ 16, 12, 0, 0 }, 8.5f), { 14, 10, 12.5f, 4 }, "empty row");
}

TEST (SurfaceFrameLayout, ThemeWordsAreRightAlignedWithGaps)
{
    // Each box is its width plus 10 (30, 28, 32). Retro ends at the row's right edge, 16 + 528 =
    // 544, so it starts at 544 − 32 = 512, then 512 − 6 − 28 = 478 and 478 − 6 − 30 = 442. Each
    // box starts 1 px below the row top and is 2 px shorter than the row.
    const auto boxes = layoutThemeWords ({ 16, 12, 528, 16 }, { 20.0f, 18.0f, 22.0f });
    expectRect (boxes[0], { 442, 13, 30, 14 }, "Light");
    expectRect (boxes[1], { 478, 13, 28, 14 }, "Dark");
    expectRect (boxes[2], { 512, 13, 32, 14 }, "Retro");
}

TEST (SurfaceFrameLayout, TooltipBoxStaysInsideTheSurface)
{
    struct Case
    {
        const char* name;
        RectF bounds;
        juce::Point<float> anchor;
        float width;
        juce::Point<float> topLeft;
    };
    // The box sits 10 px right of and 8 px below the anchor. At (500, 100), 500 + 10 + 160 passes
    // 560, so the box flips to 500 − 6 − 160 = 334. At (100, 400), 408 + 63 passes 420, so it
    // rises to 420 − 10 − 63 = 347.
    const Case cases[] = {
        { "right of and below the pointer", { 0, 0, 560, 420 }, { 100, 100 }, 160, { 110, 108 } },
        // Flipped: the right edge ends 6 px left of the pointer.
        { "near the right edge", { 0, 0, 560, 420 }, { 500, 100 }, 160, { 334, 108 } },
        // Lifted: the lower edge ends 10 px above the bottom.
        { "near the bottom", { 0, 0, 560, 420 }, { 100, 400 }, 160, { 110, 347 } },
        { "fits exactly at the right", { 0, 0, 560, 420 }, { 384, 100 }, 160, { 394, 108 } },
        { "too narrow to flip", { 0, 0, 200, 420 }, { 50, 50 }, 160, { 10, 58 } },
        { "too low to lift", { 0, 0, 560, 50 }, { 10, 10 }, 160, { 20, 10 } },
    };
    // Every box is expected 63 px high, whatever the anchor or bounds.
    for (const auto& c : cases)
        expectRect (placeTooltipBox (c.bounds, c.anchor, c.width), { c.topLeft.x, c.topLeft.y, c.width, 63 }, c.name);
}
