/*
 * Turns fader state into paintable data. It picks a theme from the retro/dark/mode flags, looks up
 * the style and colour tables indexed by that theme, formats the percent and duct-frequency
 * readouts, fits the label font, and lays out one fader's rectangles from its bounds and value.
 * The value-driven functions pass their input through clampUnit, so out-of-range or NaN values
 * land in 0..1. Both tables need one row per FaderTheme in enum order; the static_asserts check
 * only the row count.
 */
#include "panel/FaderModel.h"

#include "engine/AirRules.h"
#include "surface/TextWidths.h"

#include <cmath>
#include <iterator>

namespace
{
// Indexed by FaderTheme: light, dark (also SPARK mode), retro.
constexpr FaderStyle faderStyles[] = {
    { .label = 0xff000000, .labelAlpha = 0.55f,
      .slotFill = 0xffc8ccd4, .slotShadowAlpha = 0.08f, .slotOutline = 0xff000000, .slotOutlineAlpha = 0.08f,
      .handleBase = 0xfff0f2f6, .handleHighlightAlpha = 0.35f, .handleOutline = 0xff000000, .handleOutlineAlpha = 0.1f,
      .glowFactor = 1.0f },
    { .label = 0xffffffff, .labelAlpha = 0.55f,
      .slotFill = 0xff080c14, .slotShadowAlpha = 0.25f, .slotOutline = 0xffffffff, .slotOutlineAlpha = 0.06f,
      .handleBase = 0xff3a4050, .handleHighlightAlpha = 0.1f, .handleOutline = 0xffffffff, .handleOutlineAlpha = 0.08f,
      .glowFactor = 1.0f },
    { .label = 0xffc8c0b0, .labelAlpha = 0.92f,
      .slotFill = 0xff2a2824, .slotShadowAlpha = 0.15f, .slotOutline = 0xff3a3630, .slotOutlineAlpha = 0.5f,
      .handleBase = 0xffb0aca4, .handleHighlightAlpha = 0.08f, .handleOutline = 0xff3a3630, .handleOutlineAlpha = 1.0f,
      .glowFactor = 0.5f },
};
// Checks the count of rows, not their order.
static_assert (std::size (faderStyles) == (size_t) FaderTheme::count);

struct FaderColours
{
    juce::uint32 vent, duct;
};

// Indexed by FaderTheme: light, dark, retro; SPARK mode keeps the theme's colours.
constexpr FaderColours faderColours[] = {
    { .vent = 0xff4a90c0, .duct = 0xffd08050 },
    { .vent = 0xff3080c0, .duct = 0xffc06040 },
    { .vent = 0xff6a9a78, .duct = 0xffa07858 },
};
static_assert (std::size (faderColours) == (size_t) FaderTheme::count);

constexpr float ductOffBelow = 0.005f; // compared in float, so a stored 0.005f reads 1.5k

constexpr float labelFontHeight = 7.5f;
constexpr float labelHeight = 12.0f, slotTop = 18.0f, readoutZone = 12.0f, readoutHeight = 11.0f;
constexpr float slotWidthFactor = 0.38f, handleWidthFactor = 0.78f, handleHeight = 12.0f;

// The row of the theme alone: the theme's FaderTheme in any mode but SPARK.
const FaderColours& coloursFor (bool retroTheme, bool darkTheme) noexcept
{
    // Passing rules::low keeps faderThemeFor's SPARK branch out of play, so only the retro and
    // dark flags choose the colours.
    return faderColours[(size_t) faderThemeFor (retroTheme, darkTheme, kelvaro::rules::low)];
}
} // namespace

FaderTheme faderThemeFor (bool retroTheme, bool darkTheme, int mode) noexcept
{
    if (retroTheme) return FaderTheme::retro;
    // Retro is tested first, so retro together with dark still gives retro.
    if (darkTheme || mode == kelvaro::rules::spark) return FaderTheme::dark;
    return FaderTheme::light;
}

const FaderStyle& faderStyleFor (FaderTheme theme) noexcept
{
    return faderStyles[(size_t) theme];
}

juce::Colour ventFaderColour (bool retroTheme, bool darkTheme) noexcept
{
    return juce::Colour (coloursFor (retroTheme, darkTheme).vent);
}

juce::Colour ductFaderColour (bool retroTheme, bool darkTheme) noexcept
{
    return juce::Colour (coloursFor (retroTheme, darkTheme).duct);
}

float clampUnit (float value) noexcept
{
    // A NaN fails the comparison and becomes 0; 1.7 becomes 1.
    return value > 0.0f ? juce::jmin (value, 1.0f) : 0.0f;
}

juce::String percentReadoutText (float value)
{
    // 0.375 gives 37.5, which lround takes away from zero to 38, shown as "38%".
    return juce::String (std::lround (clampUnit (value) * 100.0f)) + "%";
}

double ductCentreFrequency (float shapeValue) noexcept
{
    return kelvaro::rules::ductCentreHz ((double) clampUnit (shapeValue));
}

juce::String frequencyReadoutText (double hz)
{
    if (hz >= 1000.0)
        return juce::String (hz / 1000.0, 1) + "k";
    return juce::String (std::lround (hz));
}

juce::String ductReadoutText (float shapeValue)
{
    // The negated comparison sends NaN to "OFF" as well.
    if (! (shapeValue >= ductOffBelow))
        return "OFF";
    return frequencyReadoutText (ductCentreFrequency (shapeValue));
}

namespace
{
float labelWidth (const juce::String& label)
{
    return measuredTextWidth (juce::Font (juce::FontOptions (labelFontHeight, juce::Font::bold)), label);
}
} // namespace

float faderLabelHeight (const juce::String& label, float faderWidth)
{
    const float width = labelWidth (label);
    const float room = faderWidth - 2.0f;
    // Checking width > 0 rules out dividing by zero. A label 40 wide on a 30-wide fader has room
    // 28, so its height is 7.5 × 28 / 40 = 5.25.
    if (width > 0.0f && width > room)
        return room > 0.0f ? labelFontHeight * room / width : 0.0f;
    return labelFontHeight;
}

FaderGeometry layoutFader (juce::Rectangle<float> rect, float value) noexcept
{
    const float x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    const float v = clampUnit (value);

    FaderGeometry f;
    f.label = { x, y, w, labelHeight };

    // The slot ends above the readout; a fader too short for it gets an empty slot.
    const float space = juce::jmax (juce::jmax (h - 28.0f, 0.0f) - 14.0f, 0.0f);
    // In all, 50 px of height is reserved. A 100-high fader gets space 58 and a slot 50 high; a
    // fader 50 high or less gets a slot of height 0.
    const float slotH = juce::jmax (space - 8.0f, 0.0f);
    const float slotW = slotWidthFactor * w;
    // Centres the slot; a negative width counts as 0.
    const float slotX = x + (juce::jmax (w, 0.0f) - slotW) * 0.5f;
    const float slotY = y + slotTop;
    f.slot = { slotX, slotY, slotW, slotH };
    f.corner = slotW / 2.0f;

    const float levelH = slotH * v;
    // The level grows up from the slot's bottom. v = 0.5 with a 50-high slot puts its top 25 below
    // slotY.
    const float levelTop = slotY + slotH - levelH;
    f.level = { slotX, levelTop, slotW, levelH };
    f.glow = { slotX - 2.0f, levelTop, juce::jmax (slotW + 4.0f, 0.0f), juce::jmax (levelH, 0.0f) };

    const float handleW = handleWidthFactor * w;
    // The handle is centred on the level line, clamped to the slot's span, so at v = 0 it
    // straddles the slot's bottom.
    const float handleY = juce::jlimit (slotY, slotY + slotH, levelTop) - handleHeight * 0.5f;
    f.handle = { x + w * 0.5f - handleW * 0.5f, handleY, handleW, handleHeight };

    // The readout is 11 high within the bottom 12 px of the rectangle.
    f.readout = { x, y + h - readoutZone, w, readoutHeight };
    return f;
}
