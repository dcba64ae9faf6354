/*
 * Checks which control the pointer is over and when its tooltip shows. The order cases run
 * findHoverTarget against the hand-made regions, with the panel open or closed and with the unit
 * shaken. The timing fixture sets the controlled clock and then sends a mouse move or calls the
 * timer callback directly, because the surface's own timer is off, so each delay is measured in
 * exact milliseconds.
 */
#include "surface/SurfaceTestSupport.h"
#include "surface/Tooltips.h"

#include <gtest/gtest.h>

using kelvaro::test::ControlledSurface;
using kelvaro::test::mouseEventAt;
using kelvaro::test::publishTestRegions;

namespace
{
// One expected answer: a point in component coordinates, whether the panel is open, and the target
// findHoverTarget must return for it.
struct HoverCase
{
    float x, y;
    bool panelOpen;
    HoverTarget expected;
};

// Read against publishTestRegions: the power lamp spans x 390–430 and the SPARK cell 430–470, so x
// 428 lies in both and the lamp wins. The SPARK cell takes a margin: 473 and y 197, three past its
// edges, still count, but 475 does not. With the panel closed, points in the tooltips, presets,
// about and curve regions all report the display window's fanSpeed.
const HoverCase hoverCases[] = {
    { 22, 15, false, HoverTarget::none },          // the title letter
    { 410, 15, false, HoverTarget::themeLight },
    { 450, 15, false, HoverTarget::themeDark },
    { 490, 15, false, HoverTarget::themeRetro },
    { 520, 405, false, HoverTarget::windowSize },
    { 100, 205, false, HoverTarget::modeLow },
    { 200, 205, false, HoverTarget::modeMed },
    { 300, 205, false, HoverTarget::modeHigh },
    { 400, 205, false, HoverTarget::power },
    { 428, 205, false, HoverTarget::power },       // inside the lamp and the grown SPARK cell: lamp first
    { 450, 205, false, HoverTarget::modeSpark },
    { 473, 205, false, HoverTarget::modeSpark },   // within the SPARK cell's margin
    { 475, 205, false, HoverTarget::none },
    { 450, 197, false, HoverTarget::modeSpark },
    { 70, 290, false, HoverTarget::duct },
    { 470, 230, false, HoverTarget::vent },        // left and top edges belong to the region
    { 498, 250, false, HoverTarget::none },        // the right edge does not
    { 80, 100, false, HoverTarget::panelButton },
    { 200, 65, false, HoverTarget::fanSpeed },
    { 300, 350, false, HoverTarget::none },
    // Closed, the panel's regions are stale and the display window answers.
    { 350, 75, false, HoverTarget::fanSpeed },
    { 360, 125, false, HoverTarget::fanSpeed },
    { 350, 95, false, HoverTarget::fanSpeed },
    { 200, 150, false, HoverTarget::fanSpeed },
    { 200, 135, true, HoverTarget::fanSpeed },     // the speed strip
    { 350, 75, true, HoverTarget::tooltipsOption },
    { 360, 125, true, HoverTarget::about },
    { 350, 95, true, HoverTarget::presets },
    { 200, 150, true, HoverTarget::curve },
    { 80, 100, true, HoverTarget::panelButton },
};
} // namespace

TEST (SurfaceTooltips, HoverTargetOrder)
{
    ControlledSurface s;
    publishTestRegions (*s);
    for (const auto& c : hoverCases)
    {
        s->panelOpen = c.panelOpen;
        EXPECT_EQ (s->findHoverTarget ({ c.x, c.y }), c.expected) << c.x << ", " << c.y << " open " << c.panelOpen;
    }
}

TEST (SurfaceTooltips, TitleLetterHidesWhateverLiesBelow)
{
    ControlledSurface s;
    publishTestRegions (*s);
    // The display window now covers the whole surface and the Light button overlaps the title rect
    // (x 20–29), so (22, 15) shows the title letter beating both, while (35, 15), past the title,
    // reaches the theme button.
    s->fanRect = { 0, 0, 560, 420 };
    s->themeRects[0] = { 20, 10, 30, 14 };
    EXPECT_EQ (s->findHoverTarget ({ 22, 15 }), HoverTarget::none);
    EXPECT_EQ (s->findHoverTarget ({ 35, 15 }), HoverTarget::themeLight);
}

TEST (SurfaceTooltips, UnpublishedSparkLampIsNeverHit)
{
    ControlledSurface s;
    // No regions are published here, and the origin and a point one pixel in must still miss
    // despite the SPARK cell's margin.
    EXPECT_EQ (s->findHoverTarget ({ 1, 1 }), HoverTarget::none);
    EXPECT_EQ (s->findHoverTarget ({ 0, 0 }), HoverTarget::none);
}

TEST (SurfaceTooltips, ShakenRegionsButNotTheSizeSelector)
{
    ControlledSurface s;
    publishTestRegions (*s);
    // Maximum shake, at a phase where it is (0.42, ~0.007).
    s->mode = 2;
    s->speed = 149;
    s->dangerMode = true;
    s->vent = 1.0f;
    s->animPhase = juce::MathConstants<float>::pi / 28.0f;
    ASSERT_NEAR (s->computeShakeOffset().x, 0.42f, 1.0e-4f);

    // With the shake's 0.42 taken off, 470.2 becomes 469.78, left of the vent's edge at 470, and
    // 498.3 becomes 497.88, inside it. The size selector is tested at the raw point, so 500.2 hits
    // it and 540.2, past its right edge at 540, does not.
    EXPECT_EQ (s->findHoverTarget ({ 470.2f, 250 }), HoverTarget::none);
    EXPECT_EQ (s->findHoverTarget ({ 498.3f, 250 }), HoverTarget::vent);
    EXPECT_EQ (s->findHoverTarget ({ 500.2f, 405 }), HoverTarget::windowSize);
    EXPECT_EQ (s->findHoverTarget ({ 540.2f, 405 }), HoverTarget::none);
}

//==============================================================================
class SurfaceTooltipTiming : public ::testing::Test
{
protected:
    void SetUp() override
    {
        publishTestRegions (*s);
        s->onTooltipsChange = [this] (bool on) { reported.push_back (on); };
    }

    void moveTo (juce::uint32 ms, juce::Point<float> p)
    {
        s.now = ms;
        s->mouseMove (mouseEventAt (*s, p));
    }

    // The surface's timer is off, so tooltips change state only when this is called.
    void tickAt (juce::uint32 ms)
    {
        s.now = ms;
        s->timerCallback();
    }

    bool showing (HoverTarget target) const
    {
        return s.ui->tooltipVisible && s.ui->tooltipText == tooltipTextFor (target);
    }

    ControlledSurface s;
    std::vector<bool> reported;
    const juce::Point<float> inVent { 490, 250 }, elsewhereInVent { 495, 280 }, inDuct { 70, 250 };
};

// The crossing is at 1000 ms: at 1999 ms only 999 ms have passed and nothing shows, while the tick
// at 2000 ms, exactly 1000 ms later, shows the vent's text.
TEST_F (SurfaceTooltipTiming, AppearsOnTheFirstTickAfterASecond)
{
    s->tooltipsEnabled = true;
    moveTo (1000, inVent);
    EXPECT_EQ (s->hoverTarget, HoverTarget::vent);
    EXPECT_EQ (s->lastMousePos, inVent);

    tickAt (1999);
    EXPECT_FALSE (s->tooltipVisible);
    EXPECT_TRUE (s->tooltipText.isEmpty());
    tickAt (2000);
    EXPECT_TRUE (showing (HoverTarget::vent));
    EXPECT_EQ (s->tooltipText, "dry/wet mix. all the way down: no effect. all the way up: full processing.");
}

// Moving within the vent at 1800 ms keeps the crossing time of 1000, so the tick at 2001 shows.
// Crossing into the duct at 2500 ms hides the tooltip at once and restarts the count, which
// reaches 1000 ms between the ticks at 3499 and 3501.
TEST_F (SurfaceTooltipTiming, MovingWithinAControlKeepsTheTimingCrossingRestartsIt)
{
    s->tooltipsEnabled = true;
    moveTo (1000, inVent);
    moveTo (1800, elsewhereInVent);
    EXPECT_EQ (s->lastMousePos, elsewhereInVent);
    tickAt (2001);
    EXPECT_TRUE (showing (HoverTarget::vent));

    moveTo (2500, inDuct);
    EXPECT_FALSE (s->tooltipVisible);
    EXPECT_TRUE (s->tooltipText.isEmpty());
    tickAt (3499);
    EXPECT_FALSE (s->tooltipVisible);
    tickAt (3501);
    EXPECT_TRUE (showing (HoverTarget::duct));

    s->mouseExit (mouseEventAt (*s, inDuct));
    EXPECT_EQ (s->hoverTarget, HoverTarget::none);
    EXPECT_FALSE (s->tooltipVisible);
}

TEST_F (SurfaceTooltipTiming, MillisecondCounterWrapAround)
{
    s->tooltipsEnabled = true;
    moveTo (0xffffff00u, inVent);
    // Elapsed time is expected to wrap as unsigned 32-bit arithmetic does: 0x100 − 0xffffff00 is
    // 0x200, and 0x2e8 − 0xffffff00 is 0x3e8.
    tickAt (0x00000100u); // 512 ms later
    EXPECT_FALSE (s->tooltipVisible);
    tickAt (0x000002e8u); // 1000 ms later
    EXPECT_TRUE (showing (HoverTarget::vent));
}

TEST_F (SurfaceTooltipTiming, SwitchedOffShowsNothingSwitchedOnCountsFromTheCrossing)
{
    // Tooltips start off here, so 1500 ms on the vent shows nothing. Switching on counts from the
    // crossing at 1000, so the very next tick shows. Each toggle reports its new state through
    // onTooltipsChange.
    moveTo (1000, inVent);
    tickAt (2500);
    EXPECT_FALSE (s->tooltipVisible);

    s->toggleTooltipsOption();
    EXPECT_TRUE (s->tooltipsEnabled);
    tickAt (2517);
    EXPECT_TRUE (showing (HoverTarget::vent));

    s->toggleTooltipsOption();
    EXPECT_FALSE (s->tooltipsEnabled);
    EXPECT_FALSE (s->tooltipVisible);
    EXPECT_TRUE (s->tooltipText.isEmpty());
    tickAt (4000);
    EXPECT_FALSE (s->tooltipVisible);
    EXPECT_EQ (reported, (std::vector<bool> { true, false }));
}

TEST_F (SurfaceTooltipTiming, ToggleWithoutAnEditorStillWorks)
{
    s->onTooltipsChange = nullptr;
    s->toggleTooltipsOption();
    EXPECT_TRUE (s->tooltipsEnabled);
}
