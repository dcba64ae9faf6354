#include "surface/SurfaceTestSupport.h"
#include "surface/Tooltips.h"

#include <gtest/gtest.h>

using kelvaro::test::ControlledSurface;
using kelvaro::test::mouseEventAt;

namespace
{
// A hand-made set of regions shaped like the Small window's: the display
// window holds the panel key and, when open, the panel's controls.
void publishRegions (KelvUI& ui)
{
    ui.titleHitRect = { 14, 10, 12, 20 };
    ui.themeRects = { { { 400, 13, 30, 14 }, { 436, 13, 28, 14 }, { 470, 13, 32, 14 } } };
    ui.sizeRect = { 510, 408, 48, 10 };
    ui.fanRect = { 30, 50, 500, 100 };
    ui.panelButtonRect = { 40, 60, 40, 40 };
    ui.stripRect = { 100, 60, 200, 10 };
    ui.tooltipsRect = { 320, 60, 60, 12 };
    ui.aboutRect = { 390, 60, 40, 12 };
    ui.presetRect = { 100, 75, 150, 14 };
    ui.curveRect = { 100, 92, 300, 50 };
    ui.modeRects = { { { 50, 160, 40, 20 }, { 90, 160, 40, 20 }, { 130, 160, 40, 20 } } };
    ui.powerLampRect = { 170, 160, 20, 20 };
    ui.sparkRect = { 190, 160, 20, 20 };
    ui.ductRect = { 40, 200, 28, 100 };
    ui.ventRect = { 480, 200, 28, 100 };
}

struct HoverCase
{
    float x, y;
    bool panelOpen;
    HoverTarget expected;
};

const HoverCase hoverCases[] = {
    { 15, 15, false, HoverTarget::none },          // the title letter
    { 410, 18, false, HoverTarget::themeLight },
    { 440, 18, false, HoverTarget::themeDark },
    { 480, 18, false, HoverTarget::themeRetro },
    { 520, 410, false, HoverTarget::windowSize },
    { 60, 170, false, HoverTarget::modeLow },
    { 100, 170, false, HoverTarget::modeMed },
    { 140, 170, false, HoverTarget::modeHigh },
    { 175, 170, false, HoverTarget::power },
    { 188, 170, false, HoverTarget::power },       // inside the lamp and the grown SPARK cell: lamp first
    { 200, 170, false, HoverTarget::modeSpark },
    { 213, 170, false, HoverTarget::modeSpark },   // within the 4 px margin
    { 215, 170, false, HoverTarget::none },
    { 200, 157, false, HoverTarget::modeSpark },
    { 50, 250, false, HoverTarget::duct },
    { 480, 250, false, HoverTarget::vent },        // left and top edges belong to the region
    { 508, 250, false, HoverTarget::none },        // the right edge does not
    { 50, 70, false, HoverTarget::panelButton },
    { 110, 65, false, HoverTarget::fanSpeed },
    { 300, 350, false, HoverTarget::none },
    // Closed, the panel's regions are stale and the display window answers.
    { 330, 65, false, HoverTarget::fanSpeed },
    { 400, 65, false, HoverTarget::fanSpeed },
    { 110, 80, false, HoverTarget::fanSpeed },
    { 150, 120, false, HoverTarget::fanSpeed },
    { 110, 65, true, HoverTarget::fanSpeed },      // the speed strip
    { 330, 65, true, HoverTarget::tooltipsOption },
    { 400, 65, true, HoverTarget::about },
    { 110, 80, true, HoverTarget::presets },
    { 150, 120, true, HoverTarget::curve },
    { 50, 70, true, HoverTarget::panelButton },
};
} // namespace

TEST (SurfaceTooltips, HoverTargetOrder)
{
    ControlledSurface s;
    publishRegions (*s);
    for (const auto& c : hoverCases)
    {
        s->panelOpen = c.panelOpen;
        EXPECT_EQ (s->findHoverTarget ({ c.x, c.y }), c.expected) << c.x << ", " << c.y << " open " << c.panelOpen;
    }
}

TEST (SurfaceTooltips, TitleLetterHidesWhateverLiesBelow)
{
    ControlledSurface s;
    publishRegions (*s);
    s->fanRect = { 0, 0, 560, 420 };
    s->themeRects[0] = { 20, 10, 30, 14 };
    EXPECT_EQ (s->findHoverTarget ({ 22, 15 }), HoverTarget::none);
    EXPECT_EQ (s->findHoverTarget ({ 27, 15 }), HoverTarget::themeLight);
}

TEST (SurfaceTooltips, UnpublishedSparkLampIsNeverHit)
{
    ControlledSurface s;
    EXPECT_EQ (s->findHoverTarget ({ 1, 1 }), HoverTarget::none);
    EXPECT_EQ (s->findHoverTarget ({ 0, 0 }), HoverTarget::none);
}

TEST (SurfaceTooltips, ShakenRegionsButNotTheSizeSelector)
{
    ControlledSurface s;
    publishRegions (*s);
    // Maximum shake, at a phase where it is (0.42, ~0.007).
    s->mode = 2;
    s->speed = 149;
    s->dangerMode = true;
    s->vent = 1.0f;
    s->animPhase = juce::MathConstants<float>::pi / 28.0f;
    ASSERT_NEAR (s->computeShakeOffset().x, 0.42f, 1.0e-4f);

    EXPECT_EQ (s->findHoverTarget ({ 480.2f, 250 }), HoverTarget::none);
    EXPECT_EQ (s->findHoverTarget ({ 508.3f, 250 }), HoverTarget::vent);
    EXPECT_EQ (s->findHoverTarget ({ 510.2f, 410 }), HoverTarget::windowSize);
    EXPECT_EQ (s->findHoverTarget ({ 558.2f, 410 }), HoverTarget::none);
}

//==============================================================================
class SurfaceTooltipTiming : public ::testing::Test
{
protected:
    void SetUp() override
    {
        publishRegions (*s);
        s->onTooltipsChange = [this] (bool on) { reported.push_back (on); };
    }

    void moveTo (juce::uint32 ms, juce::Point<float> p)
    {
        s.now = ms;
        s->mouseMove (mouseEventAt (*s, p));
    }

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
    const juce::Point<float> inVent { 490, 250 }, elsewhereInVent { 495, 280 }, inDuct { 50, 250 };
};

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
    tickAt (0x00000100u); // 512 ms later
    EXPECT_FALSE (s->tooltipVisible);
    tickAt (0x000002e8u); // 1000 ms later
    EXPECT_TRUE (showing (HoverTarget::vent));
}

TEST_F (SurfaceTooltipTiming, SwitchedOffShowsNothingSwitchedOnCountsFromTheCrossing)
{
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
