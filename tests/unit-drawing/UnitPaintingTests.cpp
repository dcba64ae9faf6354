#include "unit/Lamps.h"
#include "unit/Readout.h"
#include "unit/UnitLayout.h"
#include "unit/PaintPrimitives.h"
#include "unit-drawing/UnitTestSupport.h"

#include <cmath>
#include <optional>

using namespace kelvaro::test;

namespace
{
// A still surface: speed and vent give no shake and no plume, so the fills
// the looks fix can be read back exactly.
struct StillUnit
{
    ControlledSurface s;
    juce::Image image;
    UnitLayout layout;

    explicit StillUnit (LookState look, float ventValue = 0.0f, int speedValue = 50)
    {
        applyLookState (*s, look);
        s->mode = look == LookState::spark ? 3 : 0; // LOW shakes only above speed 90
        s->speed = look == LookState::danger ? 99 : speedValue;
        s->vent = ventValue;
        image = render (*s);
        layout = layoutUnit (s->unitRect, chooseUnitLook (s->enabled, s->dangerMode, s->retroTheme, s->mode));
    }

    juce::Colour at (juce::Point<float> p) const { return image.getPixelAt ((int) p.x, (int) p.y); }

    // Between the panel key and the readout area, clear of both.
    juce::Colour windowBackground() const { return at ({ layout.display.getX() + 54, layout.display.getCentreY() }); }

    // Above the mode buttons, in the middle of the lower section.
    juce::Colour lowerBackground() const { return at ({ layout.lower.getCentreX(), layout.lower.getY() + 4 }); }

    // A pixel wholly inside the lamp and clear of its highlight (up-left of the centre).
    juce::Colour lampCentre (juce::Rectangle<float> cell) const
    {
        const auto c = lampGeometry (cell).centre;
        return image.getPixelAt ((int) std::ceil (c.x), (int) std::ceil (c.y));
    }
};
} // namespace

TEST (UnitPainting, FlatFillsReadBackExactly)
{
    const struct { const char* name; LookState look; juce::uint32 window, lower; } cases[] = {
        { "light", LookState::light, 0xff111318, 0xfff1f3f6 },
        { "off", LookState::off, 0xff1e2022, 0xff222426 },
        { "danger", LookState::danger, 0xff080000, 0xff0a0000 },
    };
    for (const auto& c : cases)
    {
        const StillUnit u (c.look);
        EXPECT_TRUE (isColour (u.windowBackground(), c.window)) << c.name;
        EXPECT_TRUE (isColour (u.lowerBackground(), c.lower)) << c.name;
    }
}

TEST (UnitPainting, OffLookSlotsAndLamps)
{
    const StillUnit u (LookState::off, 1.0f);
    EXPECT_TRUE (isColour (u.at (u.layout.ductStrip.getCentre()), 0xff2a2c2e));
    EXPECT_TRUE (isColour (u.at (u.layout.ventStrip.getCentre()), 0xff2a2c2e));
    EXPECT_TRUE (isColour (u.lampCentre (u.layout.powerLampCell), 0xffcc2222)) << "red whatever the vent";
    EXPECT_TRUE (isColour (u.lampCentre (u.layout.sparkLampCell), 0xff504818));
}

TEST (UnitPainting, LampCentresByState)
{
    // Speed 0 keeps the plume away from the control row.
    const StillUnit open (LookState::light, 1.0f, 0);
    EXPECT_TRUE (isColour (open.lampCentre (open.layout.powerLampCell), 0xff00e03a));
    EXPECT_TRUE (isColour (open.lampCentre (open.layout.sparkLampCell), 0xff504818));

    const StillUnit closed (LookState::dark, 0.0f, 0);
    EXPECT_TRUE (isColour (closed.lampCentre (closed.layout.powerLampCell), 0xffcc2222));

    const StillUnit spark (LookState::spark, 0.0f);
    EXPECT_TRUE (isColour (spark.lampCentre (spark.layout.sparkLampCell), 0xffffd700));

    const StillUnit danger (LookState::danger, 0.0f);
    EXPECT_TRUE (isColour (danger.lampCentre (danger.layout.sparkLampCell), 0xff504818));
}

TEST (UnitPainting, RenderingIsAFunctionOfPhaseAndParticles)
{
    for (auto look : allLooks)
    {
        ControlledSurface a (700, 525), b (700, 525);
        for (auto* s : { &a, &b })
        {
            applyLookState (**s, look);
            (*s)->mode = look == LookState::spark ? 3 : 2; // HIGH: shaking and pulsing
            (*s)->speed = look == LookState::danger ? 149 : 99;
            (*s)->vent = 1.0f;
            (*s)->sizeIndex = 1;
            (*s)->animPhase = 3.21f;
        }

        const auto first = render (*a);
        EXPECT_TRUE (samePixels (first, render (*a))) << lookName (look) << ": painted twice";
        EXPECT_TRUE (samePixels (first, render (*b))) << lookName (look) << ": same seed, another surface";

        if (look != LookState::off) // the off look stands still apart from its readout
        {
            a->animPhase += 0.05f;
            EXPECT_FALSE (samePixels (first, render (*a))) << lookName (look) << ": one tick later";
        }
    }
}

TEST (UnitPainting, DangerReadoutBlinks)
{
    ControlledSurface s;
    applyLookState (*s, LookState::danger);
    s->speed = 99; // vent 0: no shake, no plume
    render (*s);
    const auto l = layoutUnit (s->unitRect, UnitLook::danger);

    // The middle bar of the last digit, 9: lit.
    const auto digit = layoutReadoutDigits (l.readout, 3, 0).boxes[2];
    const auto bar = segmentBars (digit, 9)[6].getCentre();

    s->animPhase = 0.0f;
    const auto lit = render (*s).getPixelAt ((int) bar.x, (int) bar.y);
    s->animPhase = 2.5f;
    const auto dim = render (*s).getPixelAt ((int) bar.x, (int) bar.y);
    // Off, the bar is its unlit alpha 0.1 plus 8 % of the lit alpha.
    EXPECT_GT (lit.getRed(), 200);
    EXPECT_LT (dim.getRed(), 60);
}

// The paint skips work whose result is invisible; these pin down that doing
// so leaves every pixel as it was, also under a sub-pixel shake.
TEST (UnitPainting, SkippingHiddenPixelsChangesNothing)
{
    const RectF under { 10.3f, 12.6f, 120, 80 }, cover { 30.7f, 25.2f, 70, 40 };
    const auto draw = [&] (bool skip, float shake)
    {
        juce::Image image (juce::Image::ARGB, 150, 110, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff203040));
        g.addTransform (juce::AffineTransform::translation (shake, -shake));
        {
            std::optional<SkipHiddenPixels> skipping;
            if (skip)
                skipping.emplace (g, std::initializer_list<OpaqueShape> { { cover, 12.0f } });
            fillRoundedVertical (g, under, 20.0f, juce::Colour (0x80ff8000), juce::Colour (0x4000ff00));
            fillRounded (g, under.translated (3, 5), 20.0f, juce::Colour (0x30ffffff));
        }
        fillRoundedVertical (g, cover, 12.0f, juce::Colour (0xff102030), juce::Colour (0xff405060));
        return image;
    };

    for (float shake : { 0.0f, 0.21f, -0.42f })
        EXPECT_TRUE (samePixels (draw (false, shake), draw (true, shake))) << shake;
}

// Overlapping shapes leave their interiors as pieces that do not overlap;
// specks across the seam of two pieces are hidden by the two together.
TEST (UnitPainting, HiddenPixelsHideWhatTheirRectanglesCoverTogether)
{
    const HiddenPixels hidden { { { 10.0f, 10.0f, 50.0f, 40.0f }, 0.0f },
                                { { 40.0f, 10.0f, 70.0f, 40.0f }, 8.0f },
                                { { 30.0f, 45.0f, 40.0f, 30.0f }, 4.0f } };
    ASSERT_GT (hidden.pixels().getNumRectangles(), 2);

    int shown = 0, hiddenCount = 0;
    for (float y = 5.0f; y < 80.0f; y += 0.7f)
        for (float x = 5.0f; x < 115.0f; x += 0.9f)
        {
            const RectF speck { x, y, 0.8f + std::fmod (x * y, 1.2f), 1.4f };
            const bool expected = hidden.pixels().containsRectangle (speck.getSmallestIntegerContainer());
            ASSERT_EQ (hidden.hides (speck), expected) << x << ", " << y;
            ++(expected ? hiddenCount : shown);
        }
    EXPECT_GT (hiddenCount, 1000);
    EXPECT_GT (shown, 1000);
    EXPECT_TRUE (hidden.hides ({ 58.2f, 30.0f, 2.0f, 1.0f })); // across the seam at x = 59
}

TEST (UnitPainting, ConfiningDrawingChangesNothing)
{
    const RectF puff { 20.4f, 30.7f, 60.3f, 33.1f };
    const auto draw = [&] (bool confine, float shake)
    {
        juce::Image image (juce::Image::ARGB, 120, 100, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff203040));
        g.addTransform (juce::AffineTransform::translation (shake, shake));
        std::optional<ConfineTo> confined;
        if (confine)
            confined.emplace (g, puff);
        g.setColour (juce::Colour (0x20bfe8f3));
        g.fillEllipse (puff);
        g.drawRoundedRectangle (puff, 6.0f, 1.0f);
        return image;
    };

    for (float shake : { 0.0f, 0.42f, -0.3f })
        EXPECT_TRUE (samePixels (draw (false, shake), draw (true, shake))) << shake;
}

TEST (UnitPainting, GlowFillsOnlyWhereItShows)
{
    const RectF readout { 40.2f, 30.6f, 80, 36 };
    const auto draw = [&] (bool whole)
    {
        juce::Image image (juce::Image::ARGB, 200, 140, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff080c16));
        if (whole)
        {
            const auto centre = readout.getCentre();
            const float rho = 0.6f * 80;
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff00ff41).withAlpha (0.3f), centre,
                                                     juce::Colour (0xff00ff41).withAlpha (0.0f), { centre.x, centre.y - rho }, true));
            g.fillRect (readout.expanded (rho));
        }
        else
        {
            drawReadoutGlow (g, readout, juce::Colour (0xff00ff41), 0.3f);
        }
        return image;
    };
    EXPECT_TRUE (samePixels (draw (true), draw (false)));
}
