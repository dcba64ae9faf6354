// The standard look of the unit, in the Light and Dark themes.

#include "surface/KelvUI.h"
#include "unit/Readout.h"
#include "unit/StandardDrawing.h"
#include "unit/UnitLayout.h"

namespace
{
// Layers that only the layered Dark palette has are zero in Light.
constexpr StandardPalette lightPalette {
    .layered = false,
    .body = {
        .shadows = { { .shade = { 0xff000000, 0.10f }, .offset = 12.0f }, { .shade = {}, .offset = 0.0f } },
        .top = 0xffffffff,
        .mid = 0,
        .bottom = 0xfff7f8fa,
        .midStop = 0.0f,
        .sheen = {},
        .outline = { 0xff000000, 0.06f },
        .outlineThickness = 1.0f,
        .innerOutline = {},
    },
    .window = {
        .fill = { 0xff111318, 1.0f },
        .screenTop = 0,
        .screenBottom = 0,
        .glass = {},
        .outline = {},
    },
    .key = {
        .fill = { 0xffeef1f6, 0.92f },
        .top = 0,
        .bottom = 0,
        .outline = {},
        .caption = { 0xff000000, 0.35f },
        .font = 11.0f,
        .bold = false,
    },
    .lower = {
        .shadow = {},
        .top = 0xfff1f3f6,
        .bottom = 0xfff1f3f6,
        .outline = {},
    },
    .buttons = {
        .currentTop = 0xffeff3ff,
        .currentBottom = 0xffeff3ff,
        .other = 0xffffffff,
        .currentOutline = {},
        .otherOutline = {},
        .currentThickness = 0.0f,
        .otherThickness = 0.0f,
        .captionCurrent = { 0xff000000, 0.82f },
        .captionOther = { 0xff000000, 0.55f },
        .font = 11.0f,
    },
};

// Every optional layer is non-zero here (mid stop, sheen, inner outline, glass, shadows), so Dark
// is the one palette that exercises every layered branch in the drawing code.
constexpr StandardPalette darkPalette {
    .layered = true,
    .body = {
        .shadows = { { .shade = { 0xff000000, 0.55f }, .offset = 14.0f }, { .shade = { 0xff000000, 0.30f }, .offset = 7.0f } },
        .top = 0xff1e2538,
        .mid = 0xff161c2c,
        .bottom = 0xff0a0e18,
        .midStop = 0.45f,
        .sheen = { 0xff2a3248, 0.5f },
        .outline = { 0xff3a4565, 0.3f },
        .outlineThickness = 1.2f,
        .innerOutline = { 0xff50607a, 0.08f },
    },
    .window = {
        .fill = { 0xff000000, 0.5f },
        .screenTop = 0xff080c16,
        .screenBottom = 0xff050810,
        .glass = { 0xff1a2030, 0.12f },
        .outline = { 0xff2a3040, 0.4f },
    },
    .key = {
        .fill = {},
        .top = 0xff182030,
        .bottom = 0xff0e1420,
        .outline = { 0xff3a4a60, 0.35f },
        .caption = { 0xffffffff, 0.45f },
        .font = 10.0f,
        .bold = true,
    },
    .lower = {
        .shadow = { 0xff000000, 0.35f },
        .top = 0xff0e1220,
        .bottom = 0xff080b14,
        .outline = { 0xff1a2030, 0.3f },
    },
    .buttons = {
        .currentTop = 0xff1a2845,
        .currentBottom = 0xff0f1a30,
        .other = 0xff0a0e16,
        .currentOutline = { 0xff3060a0, 0.2f },
        .otherOutline = { 0xff1a2030, 0.25f },
        .currentThickness = 1.0f,
        .otherThickness = 0.5f,
        .captionCurrent = { 0xffffffff, 0.92f },
        .captionOther = { 0xffffffff, 0.5f },
        .font = 10.0f,
    },
};
} // namespace

// Still layers paint the whole unit in the theme's palette. Moving layers paint only the plume,
// which is scaled by the vent and takes dangerAmount. The readout glows only in Dark with speed
// above zero; its alpha grows from 0.018 to 0.030 as speedFraction goes from 0 to 1.
void KelvUI::drawStandardLook (juce::Graphics& g, juce::Rectangle<float> unit, const UnitLayout& l,
                               float dangerAmount, float speedFraction, UnitLayers layers)
{
    if (layers != UnitLayers::moving)
    {
        const auto c = standardReadoutColour (speed, darkTheme);
        drawStandardUnit (g, unit, l, darkTheme ? darkPalette : lightPalette,
                          { .colour = c, .glows = darkTheme && speed > 0, .glowAlpha = 0.018f + 0.012f * speedFraction });
    }

    if (layers != UnitLayers::still)
        drawAirPlume (g, l.middle, speedFraction * vent, dangerAmount);
}

// Parts are painted back to front. The readout goes between the display window and the lower
// section, and the lamps, faders and louvres go last, on top of the lower section and body.
void KelvUI::drawStandardUnit (juce::Graphics& g, juce::Rectangle<float> unit, const UnitLayout& l,
                               const StandardPalette& p, StandardReadout readout)
{
    // The same shape serves two purposes: it tells drawBody which pixels to skip, and it keeps the
    // readout glow off the lower section.
    const OpaqueShape lower { l.lower, unitCorners.lower };

    // opaqueWindow must match what drawDisplayWindow fills opaquely below; otherwise the body
    // would leave gaps or be painted over for nothing.
    standard::drawBody (g, p, unit, standard::opaqueWindow (p, l.display), lower);

    standard::drawDisplayWindow (g, p, l.display);

    standard::drawPanelKey (g, p, l.key, panelOpen);

    // With the panel open, the panel takes the readout area and no digits or glow are drawn.
    if (panelOpen)
    {
        drawPanel (g, l.readoutArea);
    }
    else
    {
        if (readout.glows)
        {
            // The glow can reach past the readout box; excluding the lower section leaves those
            // pixels to drawLowerSection, which paints them next.
            SkipHiddenPixels underLower (g, { lower });
            drawReadoutGlow (g, l.readout, readout.colour, readout.glowAlpha);
        }
        // The digits use the readout colour at 0.96 alpha whatever alpha the colour had.
        drawSpeedReadout (g, l.readout, speed, readout.colour.withAlpha (0.96f));
    }

    standard::drawLowerSection (g, p, l.lower);

    // Button i counts as current when mode equals i, so a mode outside 0 to 2 leaves every button
    // in its other style.
    for (size_t i = 0; i < l.modeButtons.size(); ++i)
        standard::drawModeButton (g, p, l.modeButtons[i], i, mode == (int) i);

    // The lamps and faders are drawn after the lower section and buttons so that they sit on top
    // of them.
    drawLampsAndFaders (g, l);
    drawLouvres (g, l.middle);
}
