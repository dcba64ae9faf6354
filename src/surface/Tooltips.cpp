// Tooltips of the surface: which control is under the mouse, the hover timing
// driven by the surface's 60 Hz tick, and the box drawn last in paint.

#include "surface/Tooltips.h"

#include "surface/FrameLayout.h"
#include "surface/HitTest.h"
#include "surface/KelvUI.h"
#include "surface/SurfaceLook.h"
#include "surface/TextWidths.h"

#include <iterator>

namespace
{
// Fill and text are ARGB colours; the outline's alpha is replaced by outlineAlpha when it is
// drawn.
struct TooltipColours
{
    juce::uint32 fill, outline;
    float outlineAlpha;
    juce::uint32 text;
};

// Indexed by SurfaceLook: danger, spark, retro, dark, light.
constexpr TooltipColours tooltipColours[] = {
    { .fill = 0xff1a0808, .outline = 0xff802020, .outlineAlpha = 0.5f, .text = 0xffe0a0a0 },
    { .fill = 0xff18170f, .outline = 0xff55502e, .outlineAlpha = 0.5f, .text = 0xffffd700 },
    { .fill = 0xff2a2520, .outline = 0xff6b5b4a, .outlineAlpha = 0.4f, .text = 0xffc8c0b0 },
    { .fill = 0xff0e1218, .outline = 0xff404858, .outlineAlpha = 0.5f, .text = 0xffd8e0e8 },
    { .fill = 0xffe4e8ec, .outline = 0xffa0a8b0, .outlineAlpha = 0.5f, .text = 0xff202428 },
};
// One row per SurfaceLook, so indexing with chooseSurfaceLook always stays inside the table.
static_assert (std::size (tooltipColours) == (size_t) SurfaceLook::count);

// With the strict comparison in updateTooltipTiming, the box appears on the first tick at least
// 1000 ms into the hover.
constexpr juce::uint32 showDelayMs = 999; // shown once the hover has lasted longer than this
// The box's width is the measured width capped at this, plus four pixels on each side, so never
// more than 160.
constexpr float maxTextWidth = 152.0f;

} // namespace

// none gives an empty string, and so does the fallback return for a value outside the listed ones.
const char* tooltipTextFor (HoverTarget target) noexcept
{
    switch (target)
    {
        case HoverTarget::none: return "";
        case HoverTarget::vent: return "dry/wet mix. all the way down: no effect. all the way up: full processing.";
        case HoverTarget::duct: return "duct. sweeps a broad bell dip from 1.5 kHz down to 300 Hz to tame low-mids. the readout shows the center frequency.";
        case HoverTarget::power: return "on/off. when on, the effect is active; when off, the signal passes through unchanged.";
        case HoverTarget::modeLow: return "LOW mode: gentle shelf + air around 14 kHz. smooth, transparent.";
        case HoverTarget::modeMed: return "MED mode: balanced presence around 11 kHz. versatile.";
        case HoverTarget::modeHigh: return "HIGH mode: forward presence around 8 kHz. more energy.";
        case HoverTarget::themeLight: return "light theme.";
        case HoverTarget::themeDark: return "dark theme.";
        case HoverTarget::themeRetro: return "retro theme.";
        case HoverTarget::fanSpeed: return "fan speed. drag up/down to increase air boost. click the strip in the panel for precise control.";
        case HoverTarget::windowSize: return "window size: Small or Large.";
        case HoverTarget::panelButton: return "open the panel for EQ curve, presets, and options.";
        case HoverTarget::presets: return "load, save, or delete presets.";
        case HoverTarget::about: return "about this plugin.";
        case HoverTarget::curve: return "live frequency response. reflects current settings and vent mix.";
        case HoverTarget::tooltipsOption: return "show tooltips when hovering over controls for more than a second.";
        case HoverTarget::modeSpark: return "SPARK mode: dynamic high-frequency enhancement. reveals air and detail already in the signal. fan speed controls intensity.";
    }
    return "";
}

// The first match wins. With the panel open its regions come first and shadow anything beneath
// them; then title, themes, size, modes, faders, panel button, lamp and fan.
HoverTarget KelvUI::findHoverTarget (juce::Point<float> position) const
{
    // Everything but the size selector is hit-tested where it was drawn before shaking.
    const auto p = position - computeShakeOffset();

    if (panelOpen)
    {
        if (hits (stripRect, p)) return HoverTarget::fanSpeed;
        if (hits (tooltipsRect, p)) return HoverTarget::tooltipsOption;
        if (hits (aboutRect, p)) return HoverTarget::about;
        if (hits (presetRect, p)) return HoverTarget::presets;
        if (hits (curveRect, p)) return HoverTarget::curve;
    }

    // The title's first letter is the hidden danger switch: it gives no hint.
    if (hits (titleHitRect, p)) return HoverTarget::none;

    // themeRects and modeRects must hold at most three rectangles each, since index i also picks
    // from these three-entry tables.
    constexpr HoverTarget themes[] = { HoverTarget::themeLight, HoverTarget::themeDark, HoverTarget::themeRetro };
    for (size_t i = 0; i < themeRects.size(); ++i)
        if (hits (themeRects[i], p)) return themes[i];

    // As in mouseDown, the size selector is tested at the unshifted mouse position.
    if (hits (sizeRect, position)) return HoverTarget::windowSize;

    constexpr HoverTarget modes[] = { HoverTarget::modeLow, HoverTarget::modeMed, HoverTarget::modeHigh };
    for (size_t i = 0; i < modeRects.size(); ++i)
        if (hits (modeRects[i], p)) return modes[i];

    if (hits (powerLampRect, p)) return HoverTarget::power;
    if (hits (ventRect, p)) return HoverTarget::vent;
    if (hits (ductRect, p)) return HoverTarget::duct;
    if (hits (panelButtonRect, p)) return HoverTarget::panelButton;

    // Before the unit has published the lamp, its grown rectangle would cover the corner.
    if (! sparkRect.isEmpty() && hits (sparkRect.expanded (4.0f), p)) return HoverTarget::modeSpark;
    if (hits (fanRect, p)) return HoverTarget::fanSpeed;
    return HoverTarget::none;
}

void KelvUI::mouseMove (const juce::MouseEvent& e)
{
    updateHover (e.position);
}

void KelvUI::mouseExit (const juce::MouseEvent&)
{
    // Clears the hover directly, without touching hoverStartMs, so the next updateHover sees a
    // change and restarts the delay.
    hoverTarget = HoverTarget::none;
    hideTooltip();
    repaint();
}

void KelvUI::updateHover (juce::Point<float> position)
{
    // The position is kept on every move, since drawTooltip places the box by it even when the
    // target stays the same.
    lastMousePos = position;
    const auto target = findHoverTarget (position);
    if (target == hoverTarget)
        return;

    // A new target restarts the delay and hides any box, so moving from one control to another
    // waits the full delay again; moving within one control keeps the timing.
    hoverTarget = target;
    hoverStartMs = millisecondsNow();
    hideTooltip();
    repaint();
}

void KelvUI::toggleTooltipsOption()
{
    tooltipsEnabled = ! tooltipsEnabled;
    if (onTooltipsChange)
        onTooltipsChange (tooltipsEnabled);
    if (! tooltipsEnabled)
        hideTooltip();
    repaint();
}

void KelvUI::hideTooltip()
{
    tooltipVisible = false;
    tooltipText.clear();
}

// Called on each tick. The box hides here only when the mouse is over no control; a change of
// target has already hidden it in updateHover, and turning tooltips off hides it in
// toggleTooltipsOption.
void KelvUI::updateTooltipTiming()
{
    const bool overControl = hoverTarget != HoverTarget::none;

    // Unsigned difference, so the counter wrapping around does not matter.
    if (tooltipsEnabled && overControl && ! tooltipVisible && millisecondsNow() - hoverStartMs > showDelayMs)
    {
        tooltipVisible = true;
        // The text is taken once, when the box appears.
        tooltipText = tooltipTextFor (hoverTarget);
    }
    else if (! overControl && tooltipVisible)
    {
        hideTooltip();
    }
}

void KelvUI::drawTooltip (juce::Graphics& g)
{
    // The colours follow the current look on each paint, so a switch into danger or spark mode
    // recolours an open box.
    const auto& colours = tooltipColours[(size_t) chooseSurfaceLook (dangerMode, mode, retroTheme, darkTheme)];
    const juce::Font font (juce::FontOptions (10.0f));
    // For example, text measuring 200 pixels gives a 160-pixel box, and text measuring 40 gives
    // 48.
    const float w = std::min (measuredTextWidth (font, tooltipText), maxTextWidth) + 8.0f;
    const auto box = placeTooltipBox (getLocalBounds().toFloat(), lastMousePos, w);

    g.setColour (juce::Colour (colours.fill));
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (juce::Colour (colours.outline).withAlpha (colours.outlineAlpha));
    g.drawRoundedRectangle (box, 3.0f, 0.8f);

    g.setColour (juce::Colour (colours.text));
    g.setFont (font);
    // The text is inset four pixels in a box up to 55 tall, and may wrap onto five lines and be
    // squeezed to 95% width before drawFittedText shortens it.
    const juce::Rectangle<int> textArea (juce::roundToInt (box.getX() + 4.0f), juce::roundToInt (box.getY() + 4.0f),
                                         juce::roundToInt (std::max (w - 8.0f, 0.0f)), 55);
    g.drawFittedText (tooltipText, textArea, juce::Justification::centredLeft, 5, 0.95f);
}

