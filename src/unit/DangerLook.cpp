// The danger look: blood-red cabinet, hazard stripes, pulsing outline, red slats.

#include "surface/KelvUI.h"
#include "unit/Louvres.h"
#include "unit/Readout.h"
#include "unit/StandardDrawing.h"
#include "unit/UnitLayout.h"

#include <cmath>

namespace
{
// The drop shadow is drawn 14 px below the body at 0.6 alpha.
constexpr float bodyShadowAlpha = 0.6f, bodyShadowOffset = 14.0f;
// Gradient stops from top to bottom, with bodyMid at the halfway point.
constexpr juce::uint32 bodyTop = 0xff2a0a0a, bodyMid = 0xff1a0505, bodyBottom = 0xff100000;
constexpr float bodyMidStop = 0.5f;
constexpr juce::uint32 stripes = 0xffff3000;
constexpr juce::uint32 outline = 0xffff1010, innerOutline = 0xffff3030;
constexpr juce::uint32 window = 0xff0a0000, screen = 0xff080000, windowOutline = 0xff400000;
constexpr float windowAlpha = 0.9f, windowOutlineAlpha = 0.15f;
constexpr juce::uint32 key = 0xff1a0505, keyOutline = 0xff600000, keyCaption = 0xffff4040;
constexpr float keyOutlineAlpha = 0.3f, keyCaptionAlpha = 0.6f;
constexpr juce::uint32 lower = 0xff0a0000, lowerOutline = 0xff300000;
constexpr float lowerOutlineAlpha = 0.2f;
constexpr juce::uint32 slatTop = 0xff1a0808, slatBottom = 0xff0e0404, slatSheen = 0xff401010;
constexpr juce::uint32 slatOutline = 0xff200808, slatLeak = 0xffff2000;
// The glow under each slat reaches 0.04 alpha at vent 1.
constexpr float slatSheenAlpha = 0.12f, slatOutlineAlpha = 0.2f, slatLeakAlphaPerVent = 0.04f;

// A stripe starts every 28 px, in 6 px bands along the top and bottom edges.
constexpr float stripePitch = 28.0f, stripeDepth = 6.0f;

// Only the mode buttons are drawn as in the layered standard look; the body,
// window, key and lower section above are the danger look's own.
constexpr StandardPalette dangerPalette {
    .layered = true,
    .body = {},
    .window = {},
    .key = {},
    .lower = {},
    .buttons = {
        .currentTop = 0xff3a0a0a,
        .currentBottom = 0xff200505,
        .other = 0xff0e0202,
        .currentOutline = { 0xffa02020, 0.25f },
        .otherOutline = { 0xff300808, 0.25f },
        .currentThickness = 1.0f,
        .otherThickness = 0.5f,
        .captionCurrent = { 0xffff5050, 0.92f },
        .captionOther = { 0xffff5050, 0.45f },
        .font = 10.0f,
    },
};

// A parallelogram 14 px wide leaning right, its top edge from sx + 6 to sx + 20 and bottom edge
// from sx to sx + 14, so it fits the 20 by stripeDepth box it is confined to.
void addStripe (juce::Path& path, float sx, float top)
{
    path.startNewSubPath (sx + 6.0f, top);
    path.lineTo (sx + 20.0f, top);
    path.lineTo (sx + 14.0f, top + stripeDepth);
    path.lineTo (sx, top + stripeDepth);
    path.closeSubPath();
}

// Diagonal hazard stripes along the top and bottom edges, clipped to the
// unit's bounding rectangle (so they show past the rounded corners).
void drawHazardStripes (juce::Graphics& g, juce::Rectangle<float> unit, float k)
{
    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (unit.toNearestInt());
    // Alpha is 0.06 at k 0, rising by 0.04 per unit of k.
    g.setColour (withAlpha (stripes, 0.06f + 0.04f * k));

    const float x = unit.getX(), y = unit.getY(), w = unit.getWidth(), h = unit.getHeight();
    // Stripes begin one unit-height left of the unit and continue until one starts past its right
    // edge.
    for (float sx = x - h; sx < x + w; sx += stripePitch)
    {
        for (const float top : { y, y + h - stripeDepth })
        {
            juce::Path stripe;
            addStripe (stripe, sx, top);
            ConfineTo confined (g, { sx, top, 20.0f, stripeDepth });
            g.fillPath (stripe);
        }
    }
}

void drawBody (juce::Graphics& g, juce::Rectangle<float> unit, OpaqueShape screenShape, OpaqueShape lowerShape,
               float k, float phase)
{
    {
        // Shadow pixels under the opaque body are skipped, as the body fill that follows covers
        // them.
        SkipHiddenPixels underBody (g, { { unit, unitCorners.body } });
        fillRounded (g, unit.translated (0.0f, bodyShadowOffset), unitCorners.body, juce::Colours::black.withAlpha (bodyShadowAlpha));
    }
    {
        // The body skips the screen and lower panels, which drawDisplayWindow and the opaque lower
        // fill paint over later.
        SkipHiddenPixels underPanels (g, { screenShape, lowerShape });
        auto body = verticalGradient (unit, juce::Colour (bodyTop), juce::Colour (bodyBottom));
        body.addColour (bodyMidStop, juce::Colour (bodyMid));
        fillRounded (g, unit, unitCorners.body, body);
    }

    drawHazardStripes (g, unit, k);

    // pulse swings between 0 and 1 as the phase advances.
    const float pulse = 0.5f + 0.5f * std::sin (1.5f * phase);
    // At full pulse and k 1 the outer outline reaches 0.08 + 0.06 = 0.14 alpha; at pulse 0 it
    // stays at 0.08.
    strokeRounded (g, unit, unitCorners.body, 2.0f, withAlpha (outline, 0.08f + 0.06f * pulse * (0.5f + 0.5f * k)));
    // Inset 2 px with a corner 2 px smaller so both outlines stay concentric.
    strokeRounded (g, insetClamped (unit, 2.0f), unitCorners.body - 2.0f, 1.0f, withAlpha (innerOutline, 0.04f + 0.04f * pulse));
}

void drawDisplayWindow (juce::Graphics& g, juce::Rectangle<float> d)
{
    const auto inner = insetClamped (d, 2.0f);
    {
        // The translucent window fill skips the inner screen, which the opaque screen fill covers
        // next.
        SkipHiddenPixels underScreen (g, { { inner, unitCorners.screen } });
        fillRounded (g, d, unitCorners.window, withAlpha (window, windowAlpha));
    }
    fillRounded (g, inner, unitCorners.screen, juce::Colour (screen));
    strokeRounded (g, d, unitCorners.window, 0.8f, withAlpha (windowOutline, windowOutlineAlpha));
}

void drawRedSlats (juce::Graphics& g, juce::Rectangle<float> middle, float ventValue)
{
    const auto slats = louvreSlats (middle, ventValue);
    // No slats are drawn when the louvre layout gives them no width.
    if (slats.width <= 0.0f)
        return;

    ConfineTo confined (g, middle);
    for (int i = 0; i < slats.count; ++i)
    {
        const auto s = slats.slat (i);
        fillRoundedVertical (g, s, slats.corner, juce::Colour (slatTop), juce::Colour (slatBottom));
        // The sheen is a band over the top fifth of each slat.
        fillRounded (g, s.withHeight (std::max (0.2f * s.getHeight(), 0.0f)), 4.0f, withAlpha (slatSheen, slatSheenAlpha));
        strokeRounded (g, s, 4.0f, 0.5f, withAlpha (slatOutline, slatOutlineAlpha));

        // A strip hanging below the slat, 3 px in from each side and 0.4 of the gap between slats
        // tall.
        const juce::Rectangle<float> leak { s.getX() + 3.0f, s.getBottom(), s.getWidth() - 6.0f, 0.4f * slats.gap() };
        // Drawn only above vent 0.1 and for slats wider than 6 px.
        if (ventValue > 0.1f && leak.getWidth() > 0.0f)
            fillRounded (g, leak, 2.0f, withAlpha (slatLeak, slatLeakAlphaPerVent * ventValue));
    }
}
} // namespace

void KelvUI::drawDangerLook (juce::Graphics& g, juce::Rectangle<float> unit, const UnitLayout& l,
                             float dangerAmount, float speedFraction, UnitLayers layers)
{
    // Anything but the moving layer draws the still parts and anything but the still layer draws
    // the plume, so a value that is neither draws both.
    if (layers != UnitLayers::moving)
    {
        // k from the speed sets the strength of the stripes and of the outer outline.
        const float k = kelvaro::rules::overAmount ((float) speed);

        // The screen shape must match drawDisplayWindow's 2 px inset, or body pixels would show
        // around or under the screen.
        drawBody (g, unit, { insetClamped (l.display, 2.0f), unitCorners.screen }, { l.lower, unitCorners.lower },
                  k, animPhase);

        drawDisplayWindow (g, l.display);

        fillRounded (g, l.key, unitCorners.key, juce::Colour (key));
        strokeRounded (g, l.key, unitCorners.key, 0.7f, withAlpha (keyOutline, keyOutlineAlpha));
        drawCaption (g, panelKeyCaption (panelOpen), l.key, 10.0f, true, withAlpha (keyCaption, keyCaptionAlpha));

        // An open panel replaces the speed readout in the display.
        if (panelOpen)
            drawPanel (g, l.readoutArea);
        else
            drawSpeedReadout (g, l.readout, speed, dangerReadoutColour (speed).withAlpha (0.96f));

        fillRounded (g, l.lower, unitCorners.lower, juce::Colour (lower));
        strokeRounded (g, l.lower, unitCorners.lower, 0.8f, withAlpha (lowerOutline, lowerOutlineAlpha));

        // The button at index i is drawn as current when mode equals i.
        for (size_t i = 0; i < l.modeButtons.size(); ++i)
            standard::drawModeButton (g, dangerPalette, l.modeButtons[i], i, mode == (int) i);

        drawLampsAndFaders (g, l);
        drawRedSlats (g, l.middle, vent);
    }

    if (layers != UnitLayers::still)
        drawAirPlume (g, l.middle, speedFraction * vent, dangerAmount);
}
