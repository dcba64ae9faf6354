/*
 * Renders a controlled surface into images and checks the pixels for the colours, text and regions
 * each look should produce. applyLook writes the interface's state fields directly, render paints
 * one whole frame, and pixel probes and ink scans compare the image with each case's expected
 * background. Several tests also read the rectangles the paint leaves on the surface, such as the
 * theme word and title hit rectangles. They compare these with layoutFrame and with measured text
 * widths, so painting and hit-testing are held to the same geometry.
 */
#include "surface/FrameLayout.h"
#include "surface/SurfaceTestSupport.h"

#include <gtest/gtest.h>

using kelvaro::test::ControlledSurface;
using kelvaro::test::render;

namespace
{
// Each case sets the four look inputs and names the background and tooltip fill that the
// precedence should pick. Because retro is set in the SPARK and danger rows, those rows also show
// that it has no effect there.
struct LookCase
{
    const char* name;
    bool danger;
    int mode;
    bool retro, dark;
    juce::uint32 background;
    juce::uint32 tooltipFill;
};

// Danger beats SPARK beats Retro beats Dark beats Light.
const LookCase lookCases[] = {
    { "light", false, 0, false, false, 0xffe9edf2, 0xffe4e8ec },
    { "dark", false, 1, false, true, 0xff080a10, 0xff0e1218 },
    { "retro", false, 2, true, false, 0xffd8d0c0, 0xff2a2520 },
    { "spark", false, 3, false, false, 0xff0e0d0b, 0xff18170f },
    { "spark over retro", false, 3, true, false, 0xff0e0d0b, 0xff18170f },
    { "danger", true, 2, false, false, 0xff0a0000, 0xff1a0808 },
    { "danger over spark and retro", true, 3, true, false, 0xff0a0000, 0xff1a0808 },
};

void applyLook (KelvUI& ui, const LookCase& c)
{
    ui.dangerMode = c.danger;
    ui.mode = c.mode;
    ui.retroTheme = c.retro;
    ui.darkTheme = c.dark;
    // Danger cases get a speed above 99 and the others 50, so each speed lies in the range the
    // gesture tests use for that state: 99 to 149 in danger, 0 to 99 otherwise.
    ui.speed = c.danger ? 120 : 50;
    ui.enabled = true;
}

::testing::AssertionResult isColour (const juce::Image& image, int x, int y, juce::uint32 expected)
{
    const auto actual = image.getPixelAt (x, y);
    const auto want = juce::Colour (expected);
    // Each colour channel may be off by one, to absorb blending rounding, but alpha must match
    // exactly.
    if (std::abs (actual.getRed() - want.getRed()) <= 1 && std::abs (actual.getGreen() - want.getGreen()) <= 1
        && std::abs (actual.getBlue() - want.getBlue()) <= 1 && actual.getAlpha() == want.getAlpha())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << actual.toDisplayString (true)
                                         << ", expected " << want.toDisplayString (true);
}

// Whether any pixel of the area differs from the background colour.
bool hasInk (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 background)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getARGB() != background)
                return true;
    return false;
}

// The right-most column of the title row that holds any ink.
int titleInkRight (const juce::Image& image, juce::uint32 background)
{
    // Scans right to left from x 350 down a one-pixel column over the 16 px title row (y 12 to
    // 27), so the first inked column found is the rightmost. It returns 0 when the row holds no
    // ink.
    for (int x = 350; x >= 16; --x)
        if (hasInk (image, { x, 12, 1, 16 }, background))
            return x;
    return 0;
}
} // namespace

TEST (SurfaceFramePainting, BackgroundFollowsLookPrecedenceAtBothSizes)
{
    for (const auto& size : { std::pair { 560, 420 }, std::pair { 700, 525 } })
    {
        for (const auto& c : lookCases)
        {
            ControlledSurface s (size.first, size.second);
            applyLook (*s, c);
            const auto image = render (*s);
            ASSERT_EQ (image.getWidth(), size.first);
            // Margins left and right of the unit, and the strip under the title.
            EXPECT_TRUE (isColour (image, 3, 3, c.background)) << c.name;
            EXPECT_TRUE (isColour (image, 8, size.second / 2, c.background)) << c.name;
            EXPECT_TRUE (isColour (image, size.first - 8, size.second / 2, c.background)) << c.name;
            EXPECT_TRUE (isColour (image, size.first / 2, 30, c.background)) << c.name;
        }
    }
}

TEST (SurfaceFramePainting, TitleSuffixAndThemeWordsByState)
{
    for (const auto& c : lookCases)
    {
        ControlledSurface s;
        applyLook (*s, c);
        const auto image = render (*s);
        const int inkRight = titleInkRight (image, c.background);
        const bool wordsDrawn = hasInk (image, s->themeRects[0].getUnion (s->themeRects[2]).toNearestInt(), c.background);

        // Without danger or SPARK the title ink ends between x 50 and 64. In either of those
        // states a bracketed suffix pushes it past x 100.
        if (! c.danger && c.mode != 3)
        {
            EXPECT_GT (inkRight, 50) << c.name; // "Kelvaro" alone
            EXPECT_LT (inkRight, 64) << c.name;
        }
        else
        {
            EXPECT_GT (inkRight, 100) << c.name << ": expected a bracketed suffix";
        }
        // Theme words are drawn in every look but danger, SPARK included.
        EXPECT_EQ (wordsDrawn, ! c.danger) << c.name;
    }
}

TEST (SurfaceFramePainting, DangerTitleIsRedAndSparkWordsGold)
{
    ControlledSurface s;
    // lookCases[5] is the plain danger look.
    applyLook (*s, lookCases[5]);
    auto image = render (*s);
    // The most strongly inked pixel of the title's first letter.
    juce::Colour strongest (0xff0a0000);
    for (int y = 12; y < 28; ++y)
        for (int x = 16; x < 26; ++x)
            if (image.getPixelAt (x, y).getRed() > strongest.getRed())
                strongest = image.getPixelAt (x, y);
    // High red with low green means the letter is inked red, not the near-black background or a
    // neutral grey.
    EXPECT_GT (strongest.getRed(), 150);
    EXPECT_LT (strongest.getGreen(), 40);

    // The same surface is reused. The SPARK look rewrites every field applyLook set, including
    // danger and speed.
    applyLook (*s, lookCases[3]);
    image = render (*s);
    // Starts at the SPARK background and keeps the greenest pixel inside the Light word's
    // rectangle.
    juce::Colour word (0xff0e0d0b);
    const auto light = s->themeRects[0].toNearestInt();
    for (int y = light.getY(); y < light.getBottom(); ++y)
        for (int x = light.getX(); x < light.getRight(); ++x)
            if (image.getPixelAt (x, y).getGreen() > word.getGreen())
                word = image.getPixelAt (x, y);
    // Gold at alpha 0.95 x 0.25 at most over the near-black background.
    EXPECT_GT (word.getRed(), word.getBlue() + 20);
    // The bound is 0x0e + (0xff − 0x0e) × 0.95 × 0.25 = 14 + 57 (truncated from 57.24) = 71, plus
    // 2 for blending, so red must stay below 73.
    EXPECT_LT (word.getRed(), 0x0e + (int) ((0xff - 0x0e) * 0.95f * 0.25f) + 2);
}

TEST (SurfaceFramePainting, TextMetricsOfTheRegions)
{
    // "K" in the 13 px title font (about 7.3 px in DejaVu Sans) and the theme words at 11 px.
    const float letter = juce::GlyphArrangement::getStringWidth (juce::FontOptions (13.0f), "K");
    // The hit rectangles checked below are built from this measured width, which ties them to the
    // 13 px title font.
    EXPECT_NEAR (letter, 7.3f, 0.5f);

    // Too small for any content: the letter's rectangle keeps its width.
    ControlledSurface tiny (20, 10);
    // Rendering publishes titleHitRect. In a 20 × 10 window the title row is empty, so the
    // rectangle is 0 + 4 high.
    render (*tiny);
    EXPECT_EQ (tiny->titleHitRect, (juce::Rectangle<float> (14, 10, letter + 4.0f, 4)));

    for (const auto& size : { std::pair { 560, 420 }, std::pair { 700, 525 } })
    {
        ControlledSurface s (size.first, size.second);
        render (*s);
        // At both sizes the title row is 16 px high, so the rectangle is 20 high and starts 2 px
        // up and left of the row origin (16, 12).
        EXPECT_EQ (s->titleHitRect, (juce::Rectangle<float> (14, 10, letter + 4.0f, 20)));

        const char* words[] = { "Light", "Dark", "Retro" };
        for (size_t i = 0; i < 3; ++i)
        {
            const auto& box = s->themeRects[i];
            // Each theme box is its word measured in the 11 px font plus 10 px, starts at y 13 and
            // is 14 px high.
            EXPECT_FLOAT_EQ (box.getWidth(), juce::GlyphArrangement::getStringWidth (juce::FontOptions (11.0f), words[i]) + 10.0f);
            EXPECT_FLOAT_EQ (box.getY(), 13.0f);
            EXPECT_FLOAT_EQ (box.getHeight(), 14.0f);
        }
        // Retro ends 16 px short of the window's right edge, and Light and Dark are exactly 6 px
        // apart.
        EXPECT_FLOAT_EQ (s->themeRects[2].getRight(), (float) size.first - 16.0f);
        EXPECT_FLOAT_EQ (s->themeRects[1].getX() - s->themeRects[0].getRight(), 6.0f);
        const auto layout = layoutFrame ({ 0.0f, 0.0f, (float) size.first, (float) size.second });
        // The painted unit and size selector rectangles must equal layoutFrame's, so the layout
        // expectations also hold for the paint.
        EXPECT_EQ (s->unitRect, layout.unit);
        EXPECT_EQ (s->sizeRect, layout.size);
    }
}

TEST (SurfaceFramePainting, TooltipBoxColoursFollowLookPrecedence)
{
    for (const auto& c : lookCases)
    {
        ControlledSurface s;
        applyLook (*s, c);
        // The tooltip needs the switch, the visible flag and text. The box is placed from
        // lastMousePos, here at (110, 108).
        s->tooltipsEnabled = true;
        s->tooltipVisible = true;
        s->tooltipText = "x";
        s->lastMousePos = { 100, 100 };
        const auto image = render (*s);
        // The box starts at (110, 108); its text is centred vertically in 63 px.
        EXPECT_TRUE (isColour (image, 114, 112, c.tooltipFill)) << c.name;
        EXPECT_TRUE (isColour (image, 114, 165, c.tooltipFill)) << c.name;

        // Not drawn while the switch is off, even with text up: whatever lies
        // beneath shows, and left of the box nothing changed either way.
        s->tooltipsEnabled = false;
        const auto without = render (*s);
        // With the switch off the pixel inside the box must change, while (108, 140), 2 px left of
        // the box, must stay the same.
        EXPECT_NE (without.getPixelAt (114, 112), image.getPixelAt (114, 112)) << c.name;
        EXPECT_EQ (without.getPixelAt (108, 140), image.getPixelAt (108, 140)) << c.name;
    }
}

