// The unit switched off: flat grey, dim readout, closed louvres, no plume.

#include "surface/KelvUI.h"
#include "unit/Louvres.h"
#include "unit/UnitLayout.h"
#include "unit/PaintPrimitives.h"

namespace
{
constexpr float bodyShadowAlpha = 0.35f, bodyShadowOffset = 10.0f;
constexpr juce::uint32 bodyTop = 0xff3a3c3e, bodyBottom = 0xff282a2c;
constexpr juce::uint32 bodyOutline = 0xff1a1c1e;
constexpr float bodyOutlineAlpha = 0.6f;
constexpr juce::uint32 window = 0xff1e2022, windowOutline = 0xff25282a;
constexpr float windowOutlineAlpha = 0.5f;
constexpr juce::uint32 key = 0xff2a2c2e, keyCaption = 0xff404448;
constexpr float keyCaptionAlpha = 0.5f;
constexpr juce::uint32 digits = 0xff383a3c;
constexpr juce::uint32 lower = 0xff222426, lowerOutline = 0xff2e3032;
constexpr float lowerOutlineAlpha = 0.5f;
constexpr juce::uint32 button = 0xff2c2e30, buttonCaption = 0xff505458;
constexpr float buttonCaptionAlpha = 0.6f;
constexpr juce::uint32 slot = 0xff2a2c2e, slat = 0xff26282a;

constexpr float slotCorner = 8.0f;

// Draws the shadow, the body and the outline, in that order. Each SkipHiddenPixels scope closes
// before the shapes it skipped are painted. The shadow skips the body's interior, which the body
// fill then covers. The body fill skips the window and lower section, which drawOffLook fills
// opaquely afterwards.
void drawBody (juce::Graphics& g, juce::Rectangle<float> unit, OpaqueShape windowShape, OpaqueShape lowerSection)
{
    {
        SkipHiddenPixels underBody (g, { { unit, unitCorners.body } });
        fillRounded (g, unit.translated (0.0f, bodyShadowOffset), unitCorners.body, juce::Colours::black.withAlpha (bodyShadowAlpha));
    }
    {
        SkipHiddenPixels underPanels (g, { windowShape, lowerSection });
        fillRoundedVertical (g, unit, unitCorners.body, juce::Colour (bodyTop), juce::Colour (bodyBottom));
    }
    strokeRounded (g, unit, unitCorners.body, 1.0f, withAlpha (bodyOutline, bodyOutlineAlpha));
}

void drawClosedLouvres (juce::Graphics& g, juce::Rectangle<float> middle)
{
    // Fixed 42 % slats with 4 px corners, all in one flat colour with no sheen, outline or leak.
    const auto slats = closedLouvreSlats (middle);
    if (slats.width <= 0.0f)
        return;

    ConfineTo confined (g, middle);
    for (int i = 0; i < slats.count; ++i)
        fillRounded (g, slats.slat (i), slats.corner, juce::Colour (slat));
}
} // namespace

// Paint order matters. The body comes before the window and lower section its clip left out, the
// panels come before the keys and buttons on them, and the louvres come last.
void KelvUI::drawOffLook (juce::Graphics& g, juce::Rectangle<float> unit, const UnitLayout& l, UnitLayers layers)
{
    // Nothing of the switched-off unit moves.
    if (layers == UnitLayers::moving)
        return;

    drawBody (g, unit, { l.display, unitCorners.window }, { l.lower, unitCorners.lower });

    fillRounded (g, l.display, unitCorners.window, juce::Colour (window));
    strokeRounded (g, l.display, unitCorners.window, 0.6f, withAlpha (windowOutline, windowOutlineAlpha));

    fillRounded (g, l.key, unitCorners.key, juce::Colour (key));
    drawCaption (g, panelKeyCaption (panelOpen), l.key, 10.0f, true, withAlpha (keyCaption, keyCaptionAlpha));

    // With the panel open, the panel replaces the readout. Otherwise the speed digits are drawn in
    // a grey close to the window's own colour.
    if (panelOpen)
        drawPanel (g, l.readoutArea);
    else
        drawSpeedReadout (g, l.readout, speed, juce::Colour (digits));

    // The lower section is filled opaquely here, over the hole that drawBody's clip left in the
    // body.
    fillRounded (g, l.lower, unitCorners.lower, juce::Colour (lower));
    strokeRounded (g, l.lower, unitCorners.lower, 1.0f, withAlpha (lowerOutline, lowerOutlineAlpha));

    // Captions are indexed by button position, so modeButtons and modeCaptions must line up entry
    // for entry.
    for (size_t i = 0; i < l.modeButtons.size(); ++i)
    {
        fillRounded (g, l.modeButtons[i], unitCorners.button, juce::Colour (button));
        drawCaption (g, modeCaptions[i], l.modeButtons[i], 9.5f, true, withAlpha (buttonCaption, buttonCaptionAlpha));
    }

    // The power lamp is drawn off with vent 0 and the spark lamp off, whatever the stored vent is.
    drawPowerLamp (g, l.powerLampCell, false, 0.0f);
    drawSparkLamp (g, l.sparkLampCell, false);

    // The slots stand where the faders would, so fader drags still find them.
    ductRect = l.ductStrip;
    ventRect = l.ventStrip;
    fillRounded (g, l.ductStrip, slotCorner, juce::Colour (slot));
    fillRounded (g, l.ventStrip, slotCorner, juce::Colour (slot));

    drawClosedLouvres (g, l.middle);
}
