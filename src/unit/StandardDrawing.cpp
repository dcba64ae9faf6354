/*
 * Draws the standard unit's body, display window, panel key, lower section and mode buttons from a
 * StandardPalette, one function per part. Each function branches on palette.layered: a flat
 * palette gets plain fills, a layered one gets gradients, shadows and outlines, and layers whose
 * alpha is zero are skipped. SkipHiddenPixels scopes keep fills off areas that a later opaque part
 * covers, so drawBody must be told the opaque window and lower shapes. For that to be right,
 * opaqueWindow has to agree with what drawDisplayWindow actually fills opaquely.
 */
#include "unit/StandardDrawing.h"

#include "unit/UnitLayout.h"

namespace
{
// Equals the window corner minus the screen corner (16 - 14), so the inset screen's rounding runs
// parallel to the window's.
constexpr float screenInset = 2.0f;
constexpr float innerOutlineInset = 1.5f, innerOutlineThickness = 0.6f;
constexpr float sheenShare = 0.15f, glassShare = 0.2f;
constexpr float windowOutlineThickness = 0.8f, keyOutlineThickness = 0.7f, lowerOutlineThickness = 0.8f;
constexpr float lowerShadowDrop = 2.0f;

// Keeps the top edge and cuts the height to a share, clamped at zero; a 300 px tall body with
// share 0.15 gives a 45 px strip.
juce::Rectangle<float> topShare (juce::Rectangle<float> r, float share)
{
    return r.withHeight (std::max (share * r.getHeight(), 0.0f));
}
} // namespace

namespace standard
{
OpaqueShape opaqueWindow (const StandardPalette& p, juce::Rectangle<float> d)
{
    // When layered, only the inner screen is opaque, because the window's fill is translucent (0.5
    // alpha in Dark and SPARK) and the body shows through the 2 px ring around it.
    return p.layered ? OpaqueShape { insetClamped (d, screenInset), unitCorners.screen } : OpaqueShape { d, unitCorners.window };
}

void drawBody (juce::Graphics& g, const StandardPalette& p, juce::Rectangle<float> unit, OpaqueShape window, OpaqueShape lower)
{
    const float corner = unitCorners.body;
    {
        // Both shadows are offset downwards and drawn with the body's own area excluded, so only
        // the strip that sticks out below the body is painted.
        SkipHiddenPixels underBody (g, { { unit, corner } });
        for (const auto& shadow : p.body.shadows)
            if (shadow.shade.alpha > 0.0f)
                fillRounded (g, unit.translated (0.0f, shadow.offset), corner, colourOf (shadow.shade));
    }
    {
        // The window and lower section are painted later over these pixels, so the gradient and
        // sheen skip them.
        SkipHiddenPixels underPanels (g, { window, lower });
        auto body = verticalGradient (unit, juce::Colour (p.body.top), juce::Colour (p.body.bottom));
        if (p.layered)
            body.addColour (p.body.midStop, juce::Colour (p.body.mid));
        fillRounded (g, unit, corner, body);

        if (p.layered)
            fillRoundedVertical (g, topShare (unit, sheenShare), corner, colourOf (p.body.sheen), juce::Colours::transparentBlack);
    }

    strokeRounded (g, unit, corner, p.body.outlineThickness, colourOf (p.body.outline));
    // Drawn 1.5 px inside the main outline with a corner 1 px smaller, so the two strokes stay
    // roughly parallel.
    if (p.layered && p.body.innerOutline.alpha > 0.0f)
        strokeRounded (g, insetClamped (unit, innerOutlineInset), corner - 1.0f, innerOutlineThickness, colourOf (p.body.innerOutline));
}

void drawDisplayWindow (juce::Graphics& g, const StandardPalette& p, juce::Rectangle<float> d)
{
    const auto& c = unitCorners;
    if (! p.layered)
    {
        fillRounded (g, d, c.window, colourOf (p.window.fill));
        return;
    }

    const auto inner = insetClamped (d, screenInset);
    {
        // The opaque screen covers the middle, so the translucent fill is painted only on the ring
        // around it and the two never overlap.
        SkipHiddenPixels underScreen (g, { { inner, c.screen } });
        fillRounded (g, d, c.window, colourOf (p.window.fill));
    }
    fillRoundedVertical (g, inner, c.screen, juce::Colour (p.window.screenTop), juce::Colour (p.window.screenBottom));
    // The glass highlight covers the top 20% of the screen and fades to transparent.
    if (p.window.glass.alpha > 0.0f)
        fillRoundedVertical (g, topShare (inner, glassShare), c.screen, colourOf (p.window.glass), juce::Colours::transparentBlack);
    strokeRounded (g, d, c.window, windowOutlineThickness, colourOf (p.window.outline));
}

void drawPanelKey (juce::Graphics& g, const StandardPalette& p, juce::Rectangle<float> k, bool panelOpen)
{
    const float corner = unitCorners.key;
    if (p.layered)
    {
        fillRoundedVertical (g, k, corner, juce::Colour (p.key.top), juce::Colour (p.key.bottom));
        strokeRounded (g, k, corner, keyOutlineThickness, colourOf (p.key.outline));
    }
    else
    {
        fillRounded (g, k, corner, colourOf (p.key.fill));
    }
    // The caption text depends on whether the panel is open, so the key has to be redrawn when
    // that state changes.
    drawCaption (g, panelKeyCaption (panelOpen), k, p.key.font, p.key.bold, colourOf (p.key.caption));
}

void drawLowerSection (juce::Graphics& g, const StandardPalette& p, juce::Rectangle<float> l)
{
    const float corner = unitCorners.lower;
    if (! p.layered)
    {
        fillRounded (g, l, corner, juce::Colour (p.lower.top));
        return;
    }
    {
        // The shadow drops 2 px, and the section's own area is excluded, so only a thin band below
        // the section's bottom edge is visible.
        SkipHiddenPixels underLower (g, { { l, corner } });
        fillRounded (g, l.translated (0.0f, lowerShadowDrop), corner, colourOf (p.lower.shadow));
    }
    fillRoundedVertical (g, l, corner, juce::Colour (p.lower.top), juce::Colour (p.lower.bottom));
    strokeRounded (g, l, corner, lowerOutlineThickness, colourOf (p.lower.outline));
}

void drawModeButton (juce::Graphics& g, const StandardPalette& p, juce::Rectangle<float> b, size_t index, bool current)
{
    const auto& s = p.buttons;
    const float corner = unitCorners.button;
    // A flat palette never gets a gradient; its current button is filled with currentTop alone,
    // and its other buttons with other.
    if (p.layered && current)
        fillRoundedVertical (g, b, corner, juce::Colour (s.currentTop), juce::Colour (s.currentBottom));
    else
        fillRounded (g, b, corner, juce::Colour (current ? s.currentTop : s.other));

    // Flat buttons have no outline. For a layered palette, a zero thickness or zero alpha makes
    // the stroke invisible.
    if (p.layered)
        strokeRounded (g, b, corner, current ? s.currentThickness : s.otherThickness,
                       colourOf (current ? s.currentOutline : s.otherOutline));

    // index must be a valid position in modeCaptions; the caller passes the button's position in
    // the layout's three-entry array.
    drawCaption (g, modeCaptions[index], b, s.font, true, colourOf (current ? s.captionCurrent : s.captionOther));
}
} // namespace standard
