/*
 * Tests the settings panel. layoutPanel splits the panel into curve, speed strip and a column,
 * layoutPanelColumn splits that column into title, hint, preset, tooltips and about rows, and free
 * helpers give the accent colour and the strip level width. The drawing tests paint drawPanel into
 * a 400 x 100 image over displayGlass and sample pixels expected to be the accent blended at fixed
 * alphas. Later tests check the regions drawPanel publishes on the surface, that out-of-range
 * preset selections paint as no selection, and that the same state paints the same pixels across
 * looks and sizes.
 */
#include "engine/ResponseModel.h"
#include "panel/PanelLayout.h"
#include "panel/PanelTestSupport.h"
#include "surface/SurfaceTestSupport.h"

using namespace kelvaro::test;

namespace
{
const juce::Colour displayGlass (0xff111318);
// The accent panelAccentColour gives for mode 2, light, no danger; the fill checks expect a fresh
// ControlledSurface to paint in it.
const juce::Colour lightAccent (0xff00cc33);
const juce::Rectangle<float> panelArea (0.0f, 0.0f, 400.0f, 100.0f);

juce::Image paintPanel (KelvUI& ui)
{
    return paintOver (400, 100, displayGlass, [&] (juce::Graphics& g) { ui.drawPanel (g, panelArea); });
}

// Only names are set; with two entries the valid selections are 0 and 1.
std::vector<PresetRecord> twoPresets()
{
    PresetRecord a, b;
    a.name = "Silk";
    b.name = "Glass";
    return { a, b };
}
} // namespace

TEST (PanelLayoutTest, SplitsCurveStripAndColumn)
{
    const auto p = layoutPanel (panelArea);
    // Inner insets 4 horizontally and 3 vertically; the curve takes 0.58 of the 392 width, 227.36,
    // and leaves 20 below for the speed row.
    expectRect (p.inner, { 4.0f, 3.0f, 392.0f, 94.0f }, "inner");
    expectRect (p.curve, { 4.0f, 3.0f, 227.36f, 74.0f }, "curve");
    expectRect (p.speedLabel, { 4.0f, 79.0f, 24.0f, 18.0f }, "speed label");
    // The strip starts 2 past the 24-wide speed label and ends at the curve's right edge: 231.36 -
    // 30 = 201.36.
    expectRect (p.strip, { 30.0f, 81.0f, 201.36f, 14.0f }, "strip");
    EXPECT_FLOAT_EQ (p.separator.getStartX(), 235.36f);
    EXPECT_FLOAT_EQ (p.separator.getEndX(), 235.36f);
    EXPECT_FLOAT_EQ (p.separator.getStartY(), 5.0f);
    EXPECT_FLOAT_EQ (p.separator.getEndY(), 95.0f);
    // Separator sits 4 right of the curve; the column starts 4 further on and takes the remaining
    // 392 - 227.36 - 8 = 156.64.
    expectRect (p.column, { 239.36f, 3.0f, 156.64f, 94.0f }, "column");

    const auto c = layoutPanelColumn (p.column);
    expectRect (c.title, { 239.36f, 3.0f, 156.64f, 14.0f }, "title");
    expectRect (c.hint, { 239.36f, 19.0f, 156.64f, 10.0f }, "hint");
    expectRect (c.preset, { 239.36f, 35.0f, 156.64f, 24.0f }, "preset");
    expectRect (c.tooltips, { 239.36f, 62.0f, 156.64f, 14.0f }, "tooltips");
    expectRect (c.about, { 239.36f, 80.0f, 156.64f, 14.0f }, "about");

    // A tall column: the preset box stops at 34 - 2.
    const auto tall = layoutPanelColumn ({ 0.0f, 0.0f, 100.0f, 200.0f });
    // Tooltips and about stay anchored to the column bottom: about at 200 - 3 - 14 = 183 and
    // tooltips 4 above it at 165; the same rule gives 80 and 62 in the normal column, whose bottom
    // is 97.
    expectRect (tall.preset, { 0.0f, 32.0f, 100.0f, 32.0f }, "tall preset");
    expectRect (tall.tooltips, { 0.0f, 165.0f, 100.0f, 14.0f }, "tall tooltips");
    expectRect (tall.about, { 0.0f, 183.0f, 100.0f, 14.0f }, "tall about");

    // Check box is 8 x 8 inset 3; the caption starts 18 in and stops 4 short, 150 - 22 = 128; the
    // preset name drops 8 on the left and 26 on the right.
    expectRect (tooltipsCheckBox ({ 10.0f, 20.0f, 150.0f, 14.0f }), { 13.0f, 23.0f, 8.0f, 8.0f }, "check box");
    expectRect (tooltipsCaption ({ 10.0f, 20.0f, 150.0f, 14.0f }), { 28.0f, 20.0f, 128.0f, 14.0f }, "caption");
    expectRect (presetNameArea ({ 0.0f, 0.0f, 100.0f, 30.0f }), { 8.0f, 0.0f, 66.0f, 30.0f }, "preset name");
}

// Both a 40 x 20 panel and a default empty rectangle must give empty regions with no negative
// width or height.
TEST (PanelLayoutTest, TooSmallAPanelGivesEmptyRegions)
{
    for (const auto& area : { juce::Rectangle<float> (0.0f, 0.0f, 40.0f, 20.0f), juce::Rectangle<float>() })
    {
        const auto p = layoutPanel (area);
        const auto c = layoutPanelColumn (p.column);
        EXPECT_TRUE (p.curve.isEmpty());
        EXPECT_TRUE (p.strip.isEmpty());
        EXPECT_TRUE (c.preset.isEmpty());
        EXPECT_TRUE (c.tooltips.isEmpty());
        EXPECT_TRUE (c.about.isEmpty());
        for (auto r : { p.curve, p.strip, p.column, c.preset, c.tooltips, c.about })
            EXPECT_TRUE (r.getWidth() >= 0.0f && r.getHeight() >= 0.0f);
    }
}

TEST (PanelLayoutTest, AccentAndStripLevel)
{
    const struct { bool danger; int mode; bool dark; juce::uint32 accent; } accents[] = {
        { true, 3, true, 0xffff2020 }, { false, 3, true, 0xffffd700 }, { false, 3, false, 0xffffd700 },
        { false, 0, true, 0xff00ff41 }, { false, 2, false, 0xff00cc33 },
    };
    // Danger wins over everything; mode 3 gives one accent whether dark or not; other modes choose
    // by dark.
    for (const auto& a : accents)
        EXPECT_EQ (panelAccentColour (a.danger, a.mode, a.dark), juce::Colour (a.accent));

    const struct { int speed; bool danger; float width; } levels[] = {
        { 0, false, 0.0f }, { 99, false, 149.0f }, { 120, false, 149.0f }, { -3, false, 0.0f },
        { 99, true, 99.0f }, { 149, true, 149.0f }, { 160, true, 149.0f },
    };
    // Speed fills the width against 99 normally and 149 in danger mode, held to 0..full: 99 in
    // danger gives 99 / 149 x 149 = 99.
    for (const auto& l : levels)
        EXPECT_NEAR (stripLevelWidth (149.0f, l.speed, l.danger), l.width, 1e-4f) << l.speed;
}

// The five regions equal layoutPanel and layoutPanelColumn of panelArea; fanRect and ventRect are
// seeded to show drawPanel leaves them alone.
TEST (PanelDrawing, PublishesItsFiveRegions)
{
    ControlledSurface s;
    const juce::Rectangle<float> elsewhere (1.0f, 2.0f, 3.0f, 4.0f);
    s->fanRect = s->ventRect = elsewhere;
    paintPanel (*s);

    expectRect (s->curveRect, { 4.0f, 3.0f, 227.36f, 74.0f }, "curveRect");
    expectRect (s->stripRect, { 30.0f, 81.0f, 201.36f, 14.0f }, "stripRect");
    expectRect (s->presetRect, { 239.36f, 35.0f, 156.64f, 24.0f }, "presetRect");
    expectRect (s->tooltipsRect, { 239.36f, 62.0f, 156.64f, 14.0f }, "tooltipsRect");
    expectRect (s->aboutRect, { 239.36f, 80.0f, 156.64f, 14.0f }, "aboutRect");
    EXPECT_EQ (s->fanRect, elsewhere);
    EXPECT_EQ (s->ventRect, elsewhere);
}

TEST (PanelDrawing, FillsAreTheAccentAtTheirAlphas)
{
    ControlledSurface s;
    auto image = paintPanel (*s);
    const auto strip = blended (displayGlass, lightAccent, 0.12f);
    // Sample points sit inside each region, away from borders and text: strip ends at x 36 and
    // 225, tooltips box, ABOUT, preset box, and a curve point above the flat 0 dB line.
    EXPECT_TRUE (pixelIs (image, 36, 88, strip)) << "strip body, no level at speed 0";
    EXPECT_TRUE (pixelIs (image, 225, 88, strip));
    EXPECT_TRUE (pixelIs (image, 359, 69, blended (displayGlass, lightAccent, 0.12f))) << "tooltips off";
    EXPECT_TRUE (pixelIs (image, 249, 87, blended (displayGlass, lightAccent, 0.18f))) << "ABOUT";
    EXPECT_TRUE (pixelIs (image, 349, 47, blended (displayGlass, lightAccent, 0.16f))) << "preset box";
    EXPECT_TRUE (pixelIs (image, 100, 30, displayGlass, 0)) << "curve area above the flat line";

    s->tooltipsEnabled = true;
    s->speed = 99;
    image = paintPanel (*s);
    EXPECT_TRUE (pixelIs (image, 359, 69, blended (displayGlass, lightAccent, 0.22f))) << "tooltips on";
    // Speed 99 fills the whole strip, overlaying the accent at 0.5 on the strip fill; tolerance 2
    // allows for two rounded blends.
    EXPECT_TRUE (pixelIs (image, 225, 88, strip.overlaidWith (lightAccent.withAlpha (0.5f)), 2)) << "full strip";

    // Danger mode: 99 of 149 lights two thirds of the strip, in red.
    s->dangerMode = true;
    // In danger mode 99 of 149 lights 201.36 x 99 / 149, about 133.8, so the level ends near x
    // 163.8: x 150 is lit and x 175 is not.
    image = paintPanel (*s);
    const juce::Colour red (0xffff2020);
    const auto redStrip = blended (displayGlass, red, 0.12f);
    EXPECT_TRUE (pixelIs (image, 150, 88, redStrip.overlaidWith (red.withAlpha (0.5f)), 2));
    EXPECT_TRUE (pixelIs (image, 175, 88, redStrip));
}

TEST (PanelDrawing, PresetBoxShowsTheSelectionOnlyWhenValid)
{
    ControlledSurface s;
    const auto placeholder = paintPanel (*s);

    s->presetList = twoPresets();
    // Selections outside 0..1, negative or past the end, must paint exactly like the placeholder.
    for (int index : { -1, 2, 7, -5 })
    {
        s->selectedPreset = index;
        EXPECT_TRUE (samePixels (paintPanel (*s), placeholder)) << index;
    }
    s->selectedPreset = 1;
    EXPECT_FALSE (samePixels (paintPanel (*s), placeholder));
}

TEST (PanelDrawing, SameStatePaintsTheSamePixels)
{
    ControlledSurface s;
    // Wiring getResponse to computeResponse gives the curve a real shape, so the repeat check
    // covers more than a flat line.
    s->getResponse = [] (const double* f, double* m, int n, int speedValue, int modeValue, float shapeValue)
    {
        computeResponse (44100.0, speedValue, modeValue, shapeValue, f, m, n);
    };
    s->darkTheme = true;
    s->speed = 93;
    s->mode = 2;
    s->vent = 0.7f;
    s->shape = 0.35f;
    s->tooltipsEnabled = true;
    s->presetList = twoPresets();
    s->selectedPreset = 0;

    auto paintAll = [&]
    {
        return paintOver (500, 260, displayGlass, [&] (juce::Graphics& g)
        {
            s->drawPanel (g, panelArea);
            s->drawDuctFader (g, { 30.0f, 120.0f, 28.0f, 124.0f });
            s->drawVentFader (g, { 442.0f, 120.0f, 28.0f, 124.0f });
        });
    };
    const auto first = paintAll();
    EXPECT_TRUE (samePixels (first, paintAll()));
    // Confirms something was drawn in the curve area, so the repeat check is not comparing two
    // blank images.
    EXPECT_TRUE (hasInk (first, { 4, 3, 227, 74 }, displayGlass));
}

TEST (PanelDrawing, EveryLookPublishesThePanelAndFaderRegions)
{
    const struct { const char* name; bool enabled, dark, retro, danger; int mode, speed; } looks[] = {
        { "light", true, false, false, false, 0, 40 }, { "dark", true, true, false, false, 1, 60 },
        { "retro", true, false, true, false, 2, 80 },  { "spark", true, false, false, false, 3, 99 },
        { "danger", true, false, false, true, 2, 130 }, { "off", false, true, false, false, 0, 20 },
    };
    // Two window sizes times six looks, including danger and disabled; each case builds its own
    // surface at that size.
    for (const auto& size : { std::pair { 560, 420 }, std::pair { 700, 525 } })
    {
        for (const auto& look : looks)
        {
            SCOPED_TRACE (juce::String (look.name) + " " + juce::String (size.first));
            ControlledSurface s (size.first, size.second);
            s->enabled = look.enabled;
            s->darkTheme = look.dark;
            s->retroTheme = look.retro;
            s->dangerMode = look.danger;
            s->mode = look.mode;
            s->speed = look.speed;
            s->vent = 0.6f;
            s->shape = 0.4f;
            // panelOpen is set before render; each panel region is then expected non-empty and
            // inside fanRect.
            s->panelOpen = true;

            const auto first = render (*s);
            for (auto r : { s->curveRect, s->stripRect, s->presetRect, s->tooltipsRect, s->aboutRect })
            {
                EXPECT_FALSE (r.isEmpty());
                EXPECT_TRUE (s->fanRect.contains (r)) << r.toString() << " outside " << s->fanRect.toString();
            }
            EXPECT_FALSE (s->ductRect.isEmpty());
            EXPECT_FALSE (s->ventRect.isEmpty());
            // Duct fader must lie wholly left of the vent fader.
            EXPECT_LT (s->ductRect.getRight(), s->ventRect.getX());
            EXPECT_TRUE (samePixels (first, render (*s))) << "same state, same picture";
        }
    }
}
