// The retro look: a cream enamel cabinet with grain, a dark bevelled screen,
// raised putty keys and a grille.

#include "surface/KelvUI.h"
#include "unit/Grain.h"
#include "unit/Readout.h"
#include "unit/RetroPalette.h"
#include "unit/UnitLayout.h"
#include "unit/PaintPrimitives.h"

namespace
{
using namespace retro;

constexpr juce::uint32 deepShadow = 0xff2a2520, topBand = 0xffede6d8, bottomShade = 0xff3a352e;
constexpr juce::uint32 screen = 0xff1a1e18, screenSheen = 0xff404840;
constexpr juce::uint32 keyHighlight = 0xffc8c4bc, buttonHighlight = 0xffb0aca4;
constexpr juce::uint32 captionCurrent = 0xffe0ded8, captionOther = 0xff3a3630;
constexpr float readoutAlpha = 0.98f;

// The screen sits 4 px deep in its bezel, with a tighter corner than the other looks'.
constexpr float bevelledScreenCorner = 8.0f;

juce::Rectangle<float> topPart (juce::Rectangle<float> r, float share)
{
    return r.withHeight (std::max (share * r.getHeight(), 0.0f));
}

// Same order as the off look's body: the shadows skip the body's interior, and the body fills skip
// the window and lower section, which are drawn later. Grain gets a HiddenPixels instead of a
// clip, so each speck under those panels can be dropped by hides.
void drawBody (juce::Graphics& g, juce::Rectangle<float> unit, OpaqueShape window, OpaqueShape lower)
{
    const float x = unit.getX(), y = unit.getY(), w = unit.getWidth(), h = unit.getHeight();
    {
        SkipHiddenPixels underBody (g, { { unit, unitCorners.body } });
        fillRounded (g, unit.translated (0.0f, 12.0f), unitCorners.body, withAlpha (deepShadow, 0.45f));
        fillRounded (g, unit.translated (0.0f, 6.0f), unitCorners.body, withAlpha (shadow, 0.2f));
    }
    {
        SkipHiddenPixels underPanels (g, { window, lower });
        // The gradient ends sit 10 px beyond the body's top and bottom, so the visible fill stops
        // short of both end colours.
        fillRounded (g, unit, unitCorners.body,
                     juce::ColourGradient (juce::Colour (enamel), x + w / 2.0f, y - 10.0f,
                                           juce::Colour (enamelShade).darker (0.15f), x + w / 2.0f, y + h + 10.0f, false));
        fillRounded (g, unit.withHeight (0.14f * h), unitCorners.body, withAlpha (topBand, 0.85f));
        // The bottom quarter darkens from transparent to 0.12 alpha at the base.
        fillRoundedVertical (g, { x, y + 0.75f * h, w, 0.25f * h }, unitCorners.body,
                             juce::Colours::transparentBlack, withAlpha (bottomShade, 0.12f));
    }
    const HiddenPixels underPanels { window, lower };
    drawGrain (g, unit, 1.0f, &underPanels);

    strokeRounded (g, unit, unitCorners.body, 2.0f, withAlpha (trim, 0.5f));
    // The inner line sits 1 px in, with its corner reduced by 1 so it stays parallel to the outer
    // line.
    strokeRounded (g, insetClamped (unit, 1.0f), unitCorners.body - 1.0f, 1.0f, withAlpha (trim, 0.2f));
}

void drawDisplayWindow (juce::Graphics& g, juce::Rectangle<float> d)
{
    // s is the screen, 4 px inside the bezel d on each side, with its size floored at zero.
    const auto s = insetClamped (d, 4.0f);
    {
        // The shadow skips the bezel's interior and the bezel skips the screen's interior; each
        // scope closes before its covering shape is painted.
        SkipHiddenPixels underBezel (g, { { d, unitCorners.window } });
        fillRounded (g, d.translated (2.5f, 2.5f), unitCorners.window, withAlpha (shadow, 0.55f));
    }
    {
        SkipHiddenPixels underScreen (g, { { s, bevelledScreenCorner } });
        fillRounded (g, d, unitCorners.window, juce::Colour (trim).darker (0.4f));
    }

    fillRounded (g, s, bevelledScreenCorner, juce::Colour (screen));
    fillRoundedVertical (g, s.withHeight (0.25f * s.getHeight()), bevelledScreenCorner,
                         withAlpha (screenSheen, 0.08f), juce::Colours::transparentBlack);
    drawGrain (g, s, 0.5f);
}

// A raised key: a shadow 1.5 px down and right, a putty gradient from light to dark, a highlight
// over the top 30 %, a trim outline and an ink caption.
void drawPanelKey (juce::Graphics& g, juce::Rectangle<float> k, bool panelOpen)
{
    fillRounded (g, k.translated (1.5f, 1.5f), unitCorners.key, withAlpha (shadow, 0.5f));
    fillRoundedVertical (g, k, unitCorners.key, juce::Colour (putty).brighter (0.25f), juce::Colour (putty).darker (0.5f));
    fillRounded (g, topPart (k, 0.3f), unitCorners.key, withAlpha (keyHighlight, 0.2f));
    strokeRounded (g, k, unitCorners.key, 1.0f, withAlpha (trim, 0.6f));
    drawCaption (g, panelKeyCaption (panelOpen), k, 10.0f, true, withAlpha (ink, 0.9f));
}

void drawLowerSection (juce::Graphics& g, juce::Rectangle<float> l)
{
    {
        SkipHiddenPixels underLower (g, { { l, unitCorners.lower } });
        fillRounded (g, l.translated (1.5f, 1.5f), unitCorners.lower, withAlpha (shadow, 0.5f));
    }
    // The lower section is an opaque darkened trim colour, then grain, then an outline; its shadow
    // skipped the section's own interior.
    fillRounded (g, l, unitCorners.lower, juce::Colour (trim).darker (0.5f));
    drawGrain (g, l, 0.4f);
    strokeRounded (g, l, unitCorners.lower, 1.5f, withAlpha (trim, 0.4f));
}

void drawModeButton (juce::Graphics& g, juce::Rectangle<float> b, size_t index, bool current)
{
    fillRounded (g, b.translated (1.5f, 1.5f), unitCorners.button, withAlpha (shadow, 0.4f));
    // The current mode's button looks pressed, with a dark gradient, no highlight and a light
    // caption; the other buttons are raised with dark captions.
    if (current)
    {
        fillRoundedVertical (g, b, unitCorners.button, juce::Colour (putty).darker (0.6f), juce::Colour (putty).darker (0.8f));
        strokeRounded (g, b, unitCorners.button, 1.0f, withAlpha (ink, 0.5f));
    }
    else
    {
        fillRoundedVertical (g, b, unitCorners.button, juce::Colour (putty).brighter (0.2f), juce::Colour (putty).darker (0.4f));
        fillRounded (g, topPart (b, 0.28f), unitCorners.button, withAlpha (buttonHighlight, 0.18f));
        strokeRounded (g, b, unitCorners.button, 1.0f, withAlpha (trim, 0.5f));
    }
    drawCaption (g, modeCaptions[index], b, 9.5f, true, withAlpha (current ? captionCurrent : captionOther, 0.9f));
}
} // namespace

void KelvUI::drawRetroLook (juce::Graphics& g, juce::Rectangle<float> unit, const UnitLayout& l,
                            float dangerAmount, float speedFraction, UnitLayers layers)
{
    // The static parts are drawn unless layers is moving, and the plume unless layers is still.
    if (layers != UnitLayers::moving)
    {
        drawBody (g, unit, { l.display, unitCorners.window }, { l.lower, unitCorners.lower });

        drawDisplayWindow (g, l.display);

        drawPanelKey (g, l.key, panelOpen);

        if (panelOpen)
            drawPanel (g, l.readoutArea);
        else
            drawSpeedReadout (g, l.readout, speed, standardReadoutColour (speed, false).withAlpha (readoutAlpha));

        drawLowerSection (g, l.lower);

        for (size_t i = 0; i < l.modeButtons.size(); ++i)
            drawModeButton (g, l.modeButtons[i], i, mode == (int) i);

        // The grille goes after the lamps and faders; the plume, part of the moving layer, goes
        // last.
        drawLampsAndFaders (g, l);
        drawRetroGrille (g, l.middle);
    }

    if (layers != UnitLayers::still)
        drawAirPlume (g, l.middle, speedFraction * vent, 0.6f * dangerAmount);
}
