// The standard look of the unit, in the Light and Dark themes.

#include "surface/KelvUI.h"
#include "unit/Readout.h"
#include "unit/UnitLayout.h"
#include "unit/PaintPrimitives.h"

namespace
{
struct Shade { juce::uint32 colour; float alpha; };

// Layers that only the Dark variant has are left zero in the Light table.
struct StandardPalette
{
    Shade shadows[2];               // under the body, offsets in shadowOffsets
    float shadowOffsets[2];
    juce::uint32 bodyTop, bodyMid, bodyBottom;
    float bodyMidStop;              // 0: two-colour gradient
    Shade sheen;                    // top sheen of the body
    Shade outline;
    float outlineThickness;
    Shade innerOutline;
    Shade window;                   // display window fill
    juce::uint32 screenTop, screenBottom;
    Shade glass, windowOutline;
    Shade keyFill;                  // Light: flat key
    juce::uint32 keyTop, keyBottom; // Dark: gradient key
    Shade keyOutline, keyCaption;
    float keyFont;
    bool keyFontBold;
    Shade lowerShadow;
    juce::uint32 lowerTop, lowerBottom;
    Shade lowerOutline;
    juce::uint32 buttonCurrentTop, buttonCurrentBottom, buttonOther;
    Shade buttonCurrentOutline, buttonOtherOutline;
    float buttonCurrentThickness, buttonOtherThickness;
    Shade captionCurrent, captionOther;
    float buttonFont;
};

constexpr StandardPalette lightPalette {
    { { 0xff000000, 0.10f }, { 0, 0.0f } }, { 12.0f, 0.0f },                           // shadows, offsets
    0xffffffff, 0, 0xfff7f8fa, 0.0f,                                                  // body gradient
    { 0, 0.0f },                                                                      // sheen
    { 0xff000000, 0.06f }, 1.0f, { 0, 0.0f },                                         // outlines
    { 0xff111318, 1.0f }, 0, 0, { 0, 0.0f }, { 0, 0.0f },                             // display window
    { 0xffeef1f6, 0.92f }, 0, 0, { 0, 0.0f }, { 0xff000000, 0.35f }, 11.0f, false,    // panel key
    { 0, 0.0f }, 0xfff1f3f6, 0xfff1f3f6, { 0, 0.0f },                                 // lower section
    0xffeff3ff, 0xffeff3ff, 0xffffffff, { 0, 0.0f }, { 0, 0.0f }, 0.0f, 0.0f,         // mode buttons
    { 0xff000000, 0.82f }, { 0xff000000, 0.55f }, 11.0f,                              // mode captions
};

constexpr StandardPalette darkPalette {
    { { 0xff000000, 0.55f }, { 0xff000000, 0.30f } }, { 14.0f, 7.0f },                                  // shadows, offsets
    0xff1e2538, 0xff161c2c, 0xff0a0e18, 0.45f,                                                          // body gradient
    { 0xff2a3248, 0.5f },                                                                               // sheen
    { 0xff3a4565, 0.3f }, 1.2f, { 0xff50607a, 0.08f },                                                  // outlines
    { 0xff000000, 0.5f }, 0xff080c16, 0xff050810, { 0xff1a2030, 0.12f }, { 0xff2a3040, 0.4f },          // display window
    { 0, 0.0f }, 0xff182030, 0xff0e1420, { 0xff3a4a60, 0.35f }, { 0xffffffff, 0.45f }, 10.0f, true,    // panel key
    { 0xff000000, 0.35f }, 0xff0e1220, 0xff080b14, { 0xff1a2030, 0.3f },                                // lower section
    0xff1a2845, 0xff0f1a30, 0xff0a0e16, { 0xff3060a0, 0.2f }, { 0xff1a2030, 0.25f }, 1.0f, 0.5f,        // mode buttons
    { 0xffffffff, 0.92f }, { 0xffffffff, 0.5f }, 10.0f,                                                 // mode captions
};

constexpr float bodyCorner = 34.0f, windowCorner = 16.0f, screenCorner = 14.0f;
constexpr float keyCorner = 10.0f, lowerCorner = 22.0f, buttonCorner = 10.0f;

juce::Colour colourOf (Shade s) { return withAlpha (s.colour, s.alpha); }

void drawBody (juce::Graphics& g, const StandardPalette& p, bool dark, juce::Rectangle<float> unit,
               OpaqueShape window, OpaqueShape lower)
{
    {
        SkipHiddenPixels underBody (g, { { unit, bodyCorner } });
        for (int i = 0; i < (dark ? 2 : 1); ++i)
            fillRounded (g, unit.translated (0.0f, p.shadowOffsets[i]), bodyCorner, colourOf (p.shadows[i]));
    }
    {
        SkipHiddenPixels underPanels (g, { window, lower });
        auto body = verticalGradient (unit, juce::Colour (p.bodyTop), juce::Colour (p.bodyBottom));
        if (dark)
            body.addColour (p.bodyMidStop, juce::Colour (p.bodyMid));
        fillRounded (g, unit, bodyCorner, body);

        if (dark)
        {
            const auto sheen = unit.withHeight (std::max (0.15f * unit.getHeight(), 0.0f));
            fillRoundedVertical (g, sheen, bodyCorner, colourOf (p.sheen), juce::Colours::transparentBlack);
        }
    }

    strokeRounded (g, unit, bodyCorner, p.outlineThickness, colourOf (p.outline));
    if (dark)
        strokeRounded (g, insetClamped (unit, 1.5f), bodyCorner - 1.0f, 0.6f, colourOf (p.innerOutline));
}

// The part of the display window that is opaque: the whole window in Light,
// the inner screen in Dark.
OpaqueShape opaqueWindow (bool dark, juce::Rectangle<float> d)
{
    return dark ? OpaqueShape { insetClamped (d, 2.0f), screenCorner } : OpaqueShape { d, windowCorner };
}

void drawDisplayWindow (juce::Graphics& g, const StandardPalette& p, bool dark, juce::Rectangle<float> d)
{
    if (! dark)
    {
        fillRounded (g, d, windowCorner, colourOf (p.window));
        return;
    }

    const auto inner = insetClamped (d, 2.0f);
    {
        SkipHiddenPixels underScreen (g, { { inner, screenCorner } });
        fillRounded (g, d, windowCorner, colourOf (p.window));
    }
    fillRoundedVertical (g, inner, screenCorner, juce::Colour (p.screenTop), juce::Colour (p.screenBottom));
    const auto glass = inner.withHeight (std::max (0.2f * inner.getHeight(), 0.0f));
    fillRoundedVertical (g, glass, screenCorner, colourOf (p.glass), juce::Colours::transparentBlack);
    strokeRounded (g, d, windowCorner, 0.8f, colourOf (p.windowOutline));
}

void drawPanelKey (juce::Graphics& g, const StandardPalette& p, bool dark, juce::Rectangle<float> k, bool panelOpen)
{
    if (dark)
    {
        fillRoundedVertical (g, k, keyCorner, juce::Colour (p.keyTop), juce::Colour (p.keyBottom));
        strokeRounded (g, k, keyCorner, 0.7f, colourOf (p.keyOutline));
    }
    else
    {
        fillRounded (g, k, keyCorner, colourOf (p.keyFill));
    }
    drawCaption (g, panelKeyCaption (panelOpen), k, p.keyFont, p.keyFontBold, colourOf (p.keyCaption));
}

void drawLowerSection (juce::Graphics& g, const StandardPalette& p, bool dark, juce::Rectangle<float> l)
{
    if (! dark)
    {
        fillRounded (g, l, lowerCorner, juce::Colour (p.lowerTop));
        return;
    }
    {
        SkipHiddenPixels underLower (g, { { l, lowerCorner } });
        fillRounded (g, l.translated (0.0f, 2.0f), lowerCorner, colourOf (p.lowerShadow));
    }
    fillRoundedVertical (g, l, lowerCorner, juce::Colour (p.lowerTop), juce::Colour (p.lowerBottom));
    strokeRounded (g, l, lowerCorner, 0.8f, colourOf (p.lowerOutline));
}

void drawModeButton (juce::Graphics& g, const StandardPalette& p, bool dark, juce::Rectangle<float> b,
                     int index, bool current)
{
    if (dark && current)
        fillRoundedVertical (g, b, buttonCorner, juce::Colour (p.buttonCurrentTop), juce::Colour (p.buttonCurrentBottom));
    else
        fillRounded (g, b, buttonCorner, juce::Colour (current ? p.buttonCurrentTop : p.buttonOther));

    if (dark)
        strokeRounded (g, b, buttonCorner, current ? p.buttonCurrentThickness : p.buttonOtherThickness,
                       colourOf (current ? p.buttonCurrentOutline : p.buttonOtherOutline));

    drawCaption (g, modeCaptions[index], b, p.buttonFont, true, colourOf (current ? p.captionCurrent : p.captionOther));
}

} // namespace

void KelvUI::drawStandardLook (juce::Graphics& g, juce::Rectangle<float> unit, const UnitLayout& l,
                               float dangerAmount, float speedFraction)
{
    const bool dark = darkTheme;
    const auto& p = dark ? darkPalette : lightPalette;

    drawBody (g, p, dark, unit, opaqueWindow (dark, l.display), { l.lower, lowerCorner });

    drawDisplayWindow (g, p, dark, l.display);

    drawPanelKey (g, p, dark, l.key, panelOpen);

    if (panelOpen)
    {
        drawPanel (g, l.readoutArea);
    }
    else
    {
        const auto c = standardReadoutColour (speed, dark);
        if (dark && speed > 0)
        {
            SkipHiddenPixels underLower (g, { { l.lower, lowerCorner } });
            drawReadoutGlow (g, l.readout, c, 0.018f + 0.012f * speedFraction);
        }
        drawSpeedReadout (g, l.readout, speed, c.withAlpha (0.96f));
    }

    drawLowerSection (g, p, dark, l.lower);

    for (int i = 0; i < 3; ++i)
        drawModeButton (g, p, dark, l.modeButtons[(size_t) i], i, mode == i);

    drawLampsAndFaders (g, l);
    drawLouvres (g, l.middle);
    drawAirPlume (g, l.middle, speedFraction * vent, dangerAmount);
}
