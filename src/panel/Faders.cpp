// The VENT and DUCT faders: label, slot with its level and glow, handle and
// readout. Each publishes its rectangle for the drags and the typed entry.

#include "panel/FaderModel.h"
#include "surface/KelvUI.h"
#include "unit/PaintPrimitives.h"

namespace
{
constexpr float readoutFontHeight = 8.0f, readoutAlpha = 0.75f;
constexpr float slotShadowHeight = 8.0f, slotOutlineThickness = 0.8f;
constexpr float levelBrighter = 0.15f, levelDarker = 0.25f, glowAlpha = 0.12f, glowFrom = 0.02f;
constexpr float handleCorner = 5.0f, handleShadowAlpha = 0.25f, handleShadowDrop = 1.5f;
constexpr float handleBrighter = 0.2f, handleDarker = 0.15f, handleHighlightHeight = 4.8f;
constexpr float gripInset = 5.0f, gripAlpha = 0.5f, gripThickness = 1.2f, handleOutlineThickness = 0.7f;

juce::Colour labelColour (const FaderStyle& style)
{
    return withAlpha (style.label, style.labelAlpha);
}

void drawFaderLabel (juce::Graphics& g, const FaderGeometry& f, const juce::String& label, const FaderStyle& style)
{
    const float height = faderLabelHeight (label, f.label.getWidth());
    // A zero height from faderLabelHeight means there is no room, so nothing is drawn.
    if (height <= 0.0f)
        return;

    g.setColour (labelColour (style));
    g.setFont (juce::FontOptions (height, juce::Font::bold));
    // The shrunk font normally fits the width; the ellipsis flag covers what still overflows.
    g.drawText (label, f.label.toNearestInt(), juce::Justification::centred, true);
}

void drawSlot (juce::Graphics& g, const FaderGeometry& f, const FaderStyle& style)
{
    g.setColour (juce::Colour (style.slotFill));
    g.fillRoundedRectangle (f.slot, f.corner);

    const float cx = f.slot.getCentreX(), top = f.slot.getY();
    // Black at the slot's top fades to transparent over 8 px, giving an inner shadow.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (style.slotShadowAlpha), cx, top,
                                             juce::Colours::transparentBlack, cx, top + slotShadowHeight, false));
    g.fillRect (f.slot.withHeight (slotShadowHeight));
}

void drawLevel (juce::Graphics& g, const FaderGeometry& f, float value, juce::Colour colour, const FaderStyle& style)
{
    // An empty level, from value 0 or a slot with no height, skips the gradient fill.
    if (f.level.getHeight() > 0.0f)
    {
        const float cx = f.level.getCentreX();
        g.setGradientFill (juce::ColourGradient (colour.brighter (levelBrighter), cx, f.level.getBottom(),
                                                 colour.darker (levelDarker), cx, f.level.getY(), false));
        g.fillRoundedRectangle (f.level, f.corner);
    }

    if (value > glowFrom)
    {
        // Glow alpha scales with the value. Value 1 gives 0.12, and the retro glowFactor of 0.5
        // halves that to 0.06.
        g.setColour (colour.withAlpha (value * glowAlpha * style.glowFactor));
        // The glow rectangle is 2 px wider on each side, so its corner grows by 2 to stay
        // concentric.
        g.fillRoundedRectangle (f.glow, f.corner + 2.0f);
    }
}

void drawSlotOutline (juce::Graphics& g, const FaderGeometry& f, const FaderStyle& style)
{
    g.setColour (withAlpha (style.slotOutline, style.slotOutlineAlpha));
    g.drawRoundedRectangle (f.slot, f.corner, slotOutlineThickness);
}

void drawHandle (juce::Graphics& g, const FaderGeometry& f, juce::Colour colour, const FaderStyle& style)
{
    const auto h = f.handle;

    g.setColour (juce::Colours::black.withAlpha (handleShadowAlpha));
    // The shadow is the handle shape dropped 1.5 px, painted first so the handle covers all but
    // its lower edge.
    g.fillRoundedRectangle (h.translated (0.0f, handleShadowDrop), handleCorner);

    const auto base = juce::Colour (style.handleBase);
    g.setGradientFill (juce::ColourGradient (base.brighter (handleBrighter), h.getCentreX(), h.getY(),
                                             base.darker (handleDarker), h.getCentreX(), h.getBottom(), false));
    g.fillRoundedRectangle (h, handleCorner);

    g.setColour (juce::Colours::white.withAlpha (style.handleHighlightAlpha));
    g.fillRoundedRectangle (h.withHeight (handleHighlightHeight), handleCorner);

    g.setColour (colour.withAlpha (gripAlpha));
    // Draws a grip line in the fader colour across the handle's centre, 5 px in from each end.
    g.drawLine (h.getX() + gripInset, h.getCentreY(), h.getRight() - gripInset, h.getCentreY(), gripThickness);

    g.setColour (withAlpha (style.handleOutline, style.handleOutlineAlpha));
    g.drawRoundedRectangle (h, handleCorner, handleOutlineThickness);
}

void drawFaderReadout (juce::Graphics& g, const FaderGeometry& f, const juce::String& text, const FaderStyle& style)
{
    g.setColour (labelColour (style).withAlpha (readoutAlpha));
    g.setFont (juce::FontOptions (readoutFontHeight, juce::Font::bold));
    g.drawText (text, f.readout.toNearestInt(), juce::Justification::centred, true);
}
} // namespace

void KelvUI::drawFader (juce::Graphics& g, juce::Rectangle<float> strip, float value, juce::Colour colour,
                        const juce::String& label, juce::Rectangle<float>& region, const juce::String& readout)
{
    // The published region is the whole strip, including the label and readout, whatever the
    // layout gives the slot.
    region = strip;

    // The clamped value drives the layout, the glow alpha and the default percent readout.
    const float v = clampUnit (value);
    const auto f = layoutFader (strip, v);
    const auto& style = faderStyleFor (faderThemeFor (retroTheme, darkTheme, mode));

    // Paint order matters: the outline goes after the level so it stays visible over it, and the
    // handle goes last on top.
    drawFaderLabel (g, f, label, style);
    drawSlot (g, f, style);
    drawLevel (g, f, v, colour, style);
    drawSlotOutline (g, f, style);
    drawHandle (g, f, colour, style);
    // An empty readout falls back to the percent text. VENT passes {} and so always shows a
    // percentage.
    drawFaderReadout (g, f, readout.isEmpty() ? percentReadoutText (v) : readout, style);
}

void KelvUI::drawDuctFader (juce::Graphics& g, juce::Rectangle<float> strip)
{
    // shape drives both the level and the frequency-or-OFF readout; ductRect receives the strip.
    drawFader (g, strip, shape, ductFaderColour (retroTheme, darkTheme), "DUCT", ductRect, ductReadoutText (shape));
}

void KelvUI::drawVentFader (juce::Graphics& g, juce::Rectangle<float> strip)
{
    // ventRect receives this strip through drawFader's region argument.
    drawFader (g, strip, vent, ventFaderColour (retroTheme, darkTheme), "VENT", ventRect, {});
}
