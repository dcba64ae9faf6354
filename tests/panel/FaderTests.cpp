/*
 * Tests the fader readout text, the fader layout and the fader painting. The readout tests call
 * the free text functions directly with boundary, out-of-range and NaN inputs. The geometry tests
 * compare layoutFader rectangles with numbers worked out by hand. The drawing tests paint the duct
 * and vent faders side by side with paintFaders and sample single pixels in each slot. Each
 * drawing case builds its own ControlledSurface and sets fields before painting, so theme, shape
 * and vent settings never carry over from one case to the next.
 */
#include "panel/FaderModel.h"
#include "panel/PanelTestSupport.h"
#include "surface/SurfaceTestSupport.h"

using namespace kelvaro::test;

namespace
{
// Base colour for every fader image; the glow check blends its expected colour over this value, so
// both must stay in step.
const juce::Colour background (0xff777777);

// A 28 x 124 fader whose slot runs from y 28 to 102 around x = 24.
const juce::Rectangle<float> faderStrip (10.0f, 10.0f, 28.0f, 124.0f);
// Pixel column sampled in the duct slot; the vent slot is sampled at slotCentreX + 60, matching
// the 60-pixel translation in paintFaders.
constexpr int slotCentreX = 24;

// One theme setup plus the colours it should produce: slotFill is the unlit slot, ductColour and
// ventColour are the two lit levels, and glowFactor scales the glow alpha passed to
// levelNearBottom.
struct ThemeCase
{
    const char* name;
    bool retro, dark, danger;
    int mode;
    juce::uint32 slotFill, ventColour, ductColour;
    float glowFactor;
};

// The slot follows the theme with SPARK as Dark; the fader colour follows the theme alone.
const ThemeCase themeCases[] = {
    { "light", false, false, false, 0, 0xffc8ccd4, 0xff4a90c0, 0xffd08050, 1.0f },
    { "dark", false, true, false, 1, 0xff080c14, 0xff3080c0, 0xffc06040, 1.0f },
    { "retro", true, false, false, 2, 0xff2a2824, 0xff6a9a78, 0xffa07858, 0.5f },
    { "spark over light", false, false, false, 3, 0xff080c14, 0xff4a90c0, 0xffd08050, 1.0f },
    { "spark over retro", true, false, false, 3, 0xff2a2824, 0xff6a9a78, 0xffa07858, 0.5f },
    { "danger over light", false, false, true, 2, 0xffc8ccd4, 0xff4a90c0, 0xffd08050, 1.0f },
};

// Copies the four theme flags onto the surface; it must run before paintFaders, because drawing
// reads them.
void applyTheme (KelvUI& ui, const ThemeCase& c)
{
    ui.retroTheme = c.retro;
    ui.darkTheme = c.dark;
    ui.dangerMode = c.danger;
    ui.mode = c.mode;
}

// Duct strip spans x 10 to 38 and the vent strip x 70 to 98, so both fit side by side in the 120 x
// 150 image without touching.
juce::Image paintFaders (KelvUI& ui)
{
    return paintOver (120, 150, background, [&] (juce::Graphics& g)
    {
        ui.drawDuctFader (g, faderStrip);
        ui.drawVentFader (g, faderStrip.translated (60.0f, 0.0f));
    });
}

// The lit level near the slot's bottom: its bright end with the glow over it.
juce::Colour levelNearBottom (juce::Colour fader, float value, float glowFactor)
{
    // Worked case: value 1 and glowFactor 0.5 overlay the fader colour at alpha 0.06 on its
    // 0.15-brighter form.
    return fader.brighter (0.15f).overlaidWith (fader.withAlpha (value * 0.12f * glowFactor));
}
} // namespace

// Shape maps to a centre frequency from 1500 Hz at 0 down to 300 Hz at 1; shapes below 0.005,
// negative shapes and NaN read OFF, and shapes above 1 read as 1. At 0.5 the readout 671 is the
// geometric mean of 1500 and 300, about 670.8 Hz.
TEST (FaderReadouts, DuctShowsOffThenTheCentreFrequency)
{
    const struct { float shape; const char* text; } cases[] = {
        { 0.0f, "OFF" }, { 0.004f, "OFF" }, { 0.005f, "1.5k" }, { 0.5f, "671" }, { 1.0f, "300" },
        { 0.25195f, "1000" }, // 999.97 Hz rounds up to 1000 but stays below the kilohertz form
        { 0.2519f, "1.0k" },  // 1000.05 Hz
        { -0.5f, "OFF" }, { 3.0f, "300" }, { std::numeric_limits<float>::quiet_NaN(), "OFF" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ductReadoutText (c.shape), c.text) << "shape " << c.shape;

    // The kilohertz form is chosen from the unrounded value: 999.5 rounds to "1000" yet stays in
    // hertz, while 1000.0 already shows "1.0k", and 1449 rounds down to "1.4k".
    const struct { double hz; const char* text; } frequencies[] = {
        { 1500.0, "1.5k" }, { 1000.0, "1.0k" }, { 999.99, "1000" }, { 999.5, "1000" }, { 999.49, "999" },
        { 300.0, "300" }, { 670.5, "671" }, { 1449.0, "1.4k" },
    };
    for (const auto& f : frequencies)
        EXPECT_EQ (frequencyReadoutText (f.hz), f.text) << f.hz << " Hz";

    EXPECT_DOUBLE_EQ (ductCentreFrequency (0.0f), 1500.0);
    EXPECT_NEAR (ductCentreFrequency (1.0f), 300.0, 1e-9);
}

TEST (FaderReadouts, VentShowsRoundedPercent)
{
    const struct { float value; const char* text; } cases[] = {
        { 0.0f, "0%" }, { 1.0f, "100%" }, { 0.374f, "37%" }, { 0.376f, "38%" }, { 0.994f, "99%" },
        { 0.996f, "100%" }, { 1.5f, "100%" }, { -0.2f, "0%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (percentReadoutText (c.value), c.text) << "value " << c.value;
}

TEST (FaderGeometryTest, SlotLevelAndHandleFollowTheValue)
{
    // Fractional strip, so the float arithmetic is exercised: slot width 10.64 is 0.38 x 28, slotX
    // is 30 + (28 - 10.64) / 2 = 38.68, slotY is 176.2 + 18, and slotH leaves 50 of the 123.8
    // height for label and readout.
    const juce::Rectangle<float> strip (30.0f, 176.2f, 28.0f, 123.8f);
    const float slotX = 38.68f, slotY = 194.2f, slotW = 10.64f, slotH = 73.8f;

    // Values are held to 0..1 and the level grows upward from the slot bottom: 0.5 puts its top at
    // 194.2 + 36.9 = 231.1.
    const struct { float value; float levelTop; } cases[] = {
        { 0.0f, slotY + slotH }, { 0.5f, slotY + slotH * 0.5f }, { 1.0f, slotY }, { 1.7f, slotY }, { -1.0f, slotY + slotH },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        const auto f = layoutFader (strip, c.value);
        expectRect (f.label, { 30.0f, 176.2f, 28.0f, 12.0f }, "label");
        expectRect (f.slot, { slotX, slotY, slotW, slotH }, "slot");
        // A corner radius of half the slot width rounds both slot ends fully.
        EXPECT_FLOAT_EQ (f.corner, slotW / 2.0f);
        expectRect (f.level, { slotX, c.levelTop, slotW, slotY + slotH - c.levelTop }, "level");
        expectRect (f.glow, { slotX - 2.0f, c.levelTop, slotW + 4.0f, slotY + slotH - c.levelTop }, "glow");
        // Handle is 0.78 of the strip width, centred, 12 high and centred on the level top; the
        // readout is 11 high, one pixel above the strip bottom at 300.
        expectRect (f.handle, { 33.08f, c.levelTop - 6.0f, 21.84f, 12.0f }, "handle");
        expectRect (f.readout, { 30.0f, 288.0f, 28.0f, 11.0f }, "readout");
    }

    // Too short for a slot: it stays empty rather than turning upside down.
    const auto tiny = layoutFader ({ 0.0f, 0.0f, 20.0f, 40.0f }, 0.5f);
    // In a 40-high strip the slot starts at y 18 with height 0, so the level top is 18 for any
    // value and the handle sits at 18 - 6 = 12.
    EXPECT_EQ (tiny.slot.getHeight(), 0.0f);
    EXPECT_FLOAT_EQ (tiny.handle.getY(), 12.0f);
}

// Short labels use the full 7.5 height; a label too wide for the strip gets a smaller bold height
// that measures near 26 in a 28 wide fader, and a width of 1 leaves no room, giving 0.
TEST (FaderGeometryTest, LongLabelsShrinkToTheWidth)
{
    EXPECT_FLOAT_EQ (faderLabelHeight ("VENT", 28.0f), 7.5f);

    const juce::String longLabel ("VENTILATION");
    const float height = faderLabelHeight (longLabel, 28.0f);
    ASSERT_LT (height, 7.5f);
    const float width = juce::GlyphArrangement::getStringWidth (juce::Font (juce::FontOptions (height, juce::Font::bold)),
                                                                longLabel);
    EXPECT_NEAR (width, 26.0f, 0.6f);

    EXPECT_EQ (faderLabelHeight (longLabel, 1.0f), 0.0f);
}

// Painting stores ductRect and ventRect as the strips passed in; curveRect and fanRect are seeded
// with a distinct rectangle to show that fader painting leaves them alone.
TEST (FaderDrawing, PublishesItsRectanglesAndNothingElse)
{
    ControlledSurface s;
    const juce::Rectangle<float> elsewhere (1.0f, 2.0f, 3.0f, 4.0f);
    s->curveRect = s->fanRect = elsewhere;
    paintFaders (*s);
    EXPECT_EQ (s->ductRect, faderStrip);
    EXPECT_EQ (s->ventRect, faderStrip.translated (60.0f, 0.0f));
    EXPECT_EQ (s->curveRect, elsewhere);
    EXPECT_EQ (s->fanRect, elsewhere);
}

// A fresh surface per theme case keeps one case's flags out of the next.
TEST (FaderDrawing, SlotAndLevelColoursFollowTheTheme)
{
    for (const auto& c : themeCases)
    {
        SCOPED_TRACE (c.name);
        ControlledSurface s;
        applyTheme (*s, c);

        // Empty faders: the slot's middle is the plain slot fill.
        s->shape = 0.0f;
        s->vent = 0.0f;
        auto image = paintFaders (*s);
        // y 60 lies mid-slot, far from the level and the handle, so only the slot fill shows
        // there.
        EXPECT_TRUE (pixelIs (image, slotCentreX, 60, juce::Colour (c.slotFill), 0));
        EXPECT_TRUE (pixelIs (image, slotCentreX + 60, 60, juce::Colour (c.slotFill), 0));

        // Full faders: the level is lit in each fader's own colour.
        s->shape = 1.0f;
        s->vent = 1.0f;
        image = paintFaders (*s);
        // y 100 lies just above the slot bottom at 102, inside the lit level; tolerance 3 absorbs
        // the glow blend rounding.
        EXPECT_TRUE (pixelIs (image, slotCentreX, 100, levelNearBottom (juce::Colour (c.ductColour), 1.0f, c.glowFactor), 3));
        EXPECT_TRUE (pixelIs (image, slotCentreX + 60, 100, levelNearBottom (juce::Colour (c.ventColour), 1.0f, c.glowFactor), 3));
    }
}

// Vent 0.5 puts the level top at 28 + 37 = 65, so y 45 is unlit slot and y 80 is lit.
TEST (FaderDrawing, HalfwayLightsTheLowerHalfWithItsGlow)
{
    ControlledSurface s;
    s->vent = 0.5f;
    const auto image = paintFaders (*s);
    const auto vent = juce::Colour (0xff4a90c0);

    EXPECT_TRUE (pixelIs (image, slotCentreX + 60, 45, juce::Colour (0xffc8ccd4), 0)) << "unlit slot above the level";
    EXPECT_FALSE (pixelIs (image, slotCentreX + 60, 80, juce::Colour (0xffc8ccd4), 40)) << "lit below the level";
    // The glow reaches 2 pixels beyond each side of the slot, at the level's height only.
    EXPECT_TRUE (pixelIs (image, 77, 85, blended (background, vent, 0.06f), 1));
    EXPECT_TRUE (pixelIs (image, 77, 45, background, 0));
}

// An empty readout string paints the same as the value's percentage, "50%" for 0.5, and a
// different text changes the picture.
TEST (FaderDrawing, EmptyReadoutShowsThePercentage)
{
    ControlledSurface s;
    auto draw = [&] (const juce::String& readout)
    {
        // Receives the rectangle drawFader publishes; the test does not check it.
        juce::Rectangle<float> region;
        return paintOver (40, 150, background, [&] (juce::Graphics& g)
        {
            s->drawFader (g, faderStrip, 0.5f, juce::Colour (0xff4a90c0), "VENT", region, readout);
        });
    };
    const auto empty = draw ({});
    EXPECT_TRUE (samePixels (empty, draw ("50%")));
    EXPECT_FALSE (samePixels (empty, draw ("51%")));
}
