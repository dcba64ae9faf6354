/*
 * Checks the unit's layout and how its look is chosen: layoutUnit's rectangles for a 500×330 unit
 * and the precedence of chooseUnitLook. It also checks that drawing a surface through drawUnit
 * publishes hit regions matching that layout. The drawn cases build a ControlledSurface each, set
 * its state with applyLookState, draw the unit alone, then read back the rectangles the draw
 * stored on the surface.
 */
#include "unit/UnitLayout.h"
#include "unit-drawing/UnitTestSupport.h"

using namespace kelvaro::test;

namespace
{
const RectF exampleUnit { 0, 0, 500, 330 };

struct LookCase
{
    bool enabled, danger, retro;
    int mode;
    UnitLook expected;
};

// Disabled gives off before anything else, then danger, then SPARK (mode 3), then the Retro theme,
// and otherwise standard.
const LookCase lookCases[] = {
    { false, true, true, 3, UnitLook::off },       // disabled wins over everything
    { false, false, false, 0, UnitLook::off },
    { true, true, true, 3, UnitLook::danger },     // danger over Retro and SPARK
    { true, true, false, 3, UnitLook::danger },    // danger over SPARK
    { true, true, false, 0, UnitLook::danger },
    { true, false, true, 3, UnitLook::spark },     // SPARK over Retro
    { true, false, true, 2, UnitLook::retro },
    { true, false, false, 3, UnitLook::spark },
    { true, false, false, 2, UnitLook::standard },
};

// Draws the unit alone into the example rectangle and returns the surface.
void drawExampleUnit (KelvUI& ui)
{
    juce::Image image (juce::Image::ARGB, 520, 360, true);
    juce::Graphics g (image);
    // Only the regions the draw stores on the surface are read afterwards; the image is discarded.
    ui.drawUnit (g, exampleUnit, 0.0f, (float) ui.speed / 99.0f);
}
} // namespace

TEST (UnitLayout, WorkedExampleOfTheStandardLayout)
{
    // The display is inset 26 and 22, and the key 8 inside it. The readout is half of 386 (the
    // 390-wide area less 4), right-aligned 4 inside. Mode buttons are 111 wide on a 112 pitch from
    // x 40, then two 42-wide lamp cells. The body starts 8 below the 18-high row, the strips sit 4
    // inside it, and the louvre area is 16 in and 44 down from the middle.
    const auto l = layoutUnit (exampleUnit, UnitLook::standard);
    expectRect (l.display, { 26, 22, 448, 112.2f }, "display window");
    expectRect (l.key, { 34, 30, 42, 96.2f }, "panel key");
    expectRect (l.readoutArea, { 84, 22, 390, 112.2f }, "readout area");
    expectRect (l.readout, { 277, 28, 193, 100.2f }, "readout");
    expectRect (l.lower, { 26, 134.2f, 448, 173.8f }, "lower section");
    expectRect (l.modeButtons[0], { 40, 142.2f, 111, 18 }, "LOW");
    expectRect (l.modeButtons[1], { 152, 142.2f, 111, 18 }, "MED");
    expectRect (l.modeButtons[2], { 264, 142.2f, 111, 18 }, "HIGH");
    expectRect (l.powerLampCell, { 376, 142.2f, 42, 18 }, "power lamp");
    expectRect (l.sparkLampCell, { 418, 142.2f, 42, 18 }, "SPARK lamp");
    expectRect (l.body, { 26, 168.2f, 448, 139.8f }, "body");
    expectRect (l.ductStrip, { 30, 176.2f, 28, 123.8f }, "duct strip");
    expectRect (l.ventStrip, { 442, 176.2f, 28, 123.8f }, "vent strip");
    expectRect (l.middle, { 62, 168.2f, 376, 139.8f }, "middle");
    expectRect (l.louvreArea, { 78, 212.2f, 344, 51.8f }, "louvre area");
}

TEST (UnitLayout, DangerWidensTheReadoutAndRetroInsetsTheLouvreArea)
{
    // Readout right-aligned 4 px inside the window: a = 386, r = 0.55 a.
    expectRect (layoutUnit (exampleUnit, UnitLook::danger).readout, { 84 + 386 - 212.3f, 28, 212.3f, 100.2f }, "danger readout");
    // Retro's area sits 11 in and 36 down from the middle and is 72 shorter, which gives 67.8: ten
    // of the grille's 6.78 pitches.
    expectRect (layoutUnit (exampleUnit, UnitLook::retro).louvreArea, { 73, 204.2f, 354, 67.8f }, "retro louvres");

    // Off, SPARK and danger keep the standard louvre area and buttons.
    for (auto look : { UnitLook::off, UnitLook::spark, UnitLook::danger })
    {
        const auto l = layoutUnit (exampleUnit, look);
        expectRect (l.louvreArea, { 78, 212.2f, 344, 51.8f }, "louvres");
        expectRect (l.modeButtons[1], { 152, 142.2f, 111, 18 }, "MED");
    }
}

TEST (UnitLayout, TinyUnitsGiveNoNegativeSizes)
{
    // Even a zero rectangle must yield no negative width or height.
    for (const auto unit : { RectF (10, 10, 40, 30), RectF (0, 0, 60, 50), RectF (0, 0, 0, 0) })
    {
        const auto l = layoutUnit (unit, UnitLook::standard);
        for (const auto& r : { l.display, l.key, l.readout, l.lower, l.modeButtons[0], l.modeButtons[2],
                               l.powerLampCell, l.body, l.ductStrip, l.ventStrip, l.middle, l.louvreArea })
        {
            EXPECT_GE (r.getWidth(), 0.0f) << unit.toString() << " " << r.toString();
            EXPECT_GE (r.getHeight(), 0.0f) << unit.toString() << " " << r.toString();
        }
    }

    // Under 52 wide or 44 high, the window and the lower section are empty.
    const auto l = layoutUnit ({ 0, 0, 50, 40 }, UnitLook::standard);
    EXPECT_TRUE (l.display.isEmpty());
    EXPECT_TRUE (l.lower.isEmpty());
}

TEST (UnitLayout, LookSelectionPrecedence)
{
    for (const auto& c : lookCases)
        EXPECT_EQ (chooseUnitLook (c.enabled, c.danger, c.retro, c.mode), c.expected)
            << "enabled " << c.enabled << " danger " << c.danger << " retro " << c.retro << " mode " << c.mode;
}

TEST (UnitLayout, EveryLookPublishesTheSharedRegions)
{
    const auto standard = layoutUnit (exampleUnit, UnitLook::standard);
    // Every look, including danger with its wider readout, publishes the standard layout's
    // regions, which the hover tests rely on.
    for (auto look : allLooks)
    {
        ControlledSurface s;
        applyLookState (*s, look);
        drawExampleUnit (*s);

        const std::string name = lookName (look);
        expectRect (s->fanRect, standard.display, name + " fanRect");
        expectRect (s->panelButtonRect, standard.key, name + " panelButtonRect");
        for (size_t i = 0; i < 3; ++i)
            expectRect (s->modeRects[i], standard.modeButtons[i], name + " modeRects");
        expectRect (s->powerLampRect, standard.powerLampCell, name + " powerLampRect");
        expectRect (s->sparkRect, standard.sparkLampCell, name + " sparkRect");
    }
}

TEST (UnitLayout, LouvreAreaByLookAndLeftAloneWhenOff)
{
    // The off look must leave louvreRect untouched, so a sentinel shows whether the draw wrote it.
    const RectF sentinel { 1, 2, 3, 4 };
    const struct { LookState look; RectF expected; } cases[] = {
        { LookState::light, { 78, 212.2f, 344, 51.8f } },
        { LookState::dark, { 78, 212.2f, 344, 51.8f } },
        { LookState::danger, { 78, 212.2f, 344, 51.8f } },
        { LookState::spark, { 78, 212.2f, 344, 51.8f } },
        { LookState::retro, { 73, 204.2f, 354, 67.8f } },
        { LookState::off, sentinel },
    };

    for (const auto& c : cases)
    {
        ControlledSurface s;
        applyLookState (*s, c.look);
        s->louvreRect = sentinel;
        drawExampleUnit (*s);
        expectRect (s->louvreRect, c.expected, lookName (c.look));
    }
}

TEST (UnitLayout, RetroWithSparkOrDangerUsesThoseLooksRegions)
{
    // The same surface is drawn twice, so the second check passes only if the second draw writes
    // louvreRect again.
    ControlledSurface s;
    applyLookState (*s, LookState::retro);
    s->mode = 3;
    drawExampleUnit (*s);
    expectRect (s->louvreRect, { 78, 212.2f, 344, 51.8f }, "SPARK over Retro");

    s->mode = 1;
    s->dangerMode = true;
    drawExampleUnit (*s);
    expectRect (s->louvreRect, { 78, 212.2f, 344, 51.8f }, "danger over Retro");
}

TEST (UnitLayout, OffLookPublishesTheFaderSlots)
{
    // Even when off, the fader slots are published, at the standard layout's duct and vent strips.
    ControlledSurface s;
    applyLookState (*s, LookState::off);
    drawExampleUnit (*s);
    expectRect (s->ductRect, { 30, 176.2f, 28, 123.8f }, "ductRect");
    expectRect (s->ventRect, { 442, 176.2f, 28, 123.8f }, "ventRect");
}
