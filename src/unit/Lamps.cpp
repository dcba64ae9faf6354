// The power and SPARK lamps of the control row.

#include "surface/KelvUI.h"
#include "unit/Lamps.h"
#include "unit/PaintPrimitives.h"

namespace
{
// The power lamp runs from this red, when off or with the vent closed, to this green with the vent
// fully open.
constexpr juce::uint32 powerOff = 0xffcc2222, powerFullyOpen = 0xff00e03a;
constexpr juce::uint32 sparkLit = gold, sparkUnlit = 0xff504818;
constexpr juce::uint32 bezelRetro = 0xff3a3630, bezelDark = 0xff0a0c12, bezelLight = 0xff2a2e38;
constexpr juce::uint32 captionRetro = 0xffc8c0b0;
constexpr float captionRetroAlpha = 0.92f, captionAlpha = 0.65f;
// Captions use an 8 px bold font in an 11 px tall box.
constexpr float captionFontHeight = 8.0f, captionHeight = 11.0f;

struct LampLook
{
    juce::Colour colour;
    float glowAlpha;      // of the innermost ring; ring n gets glowAlpha / n
    float highlightAlpha;
};

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}

void drawLamp (juce::Graphics& g, const LampGeometry& lamp, const LampLook& look, juce::Colour bezel,
               const juce::String& caption, juce::Colour captionColour)
{
    // Painting is confined to the square around the ring-3 glow joined with the caption box.
    const float glow = lamp.glowRadius (3);
    ConfineTo confined (g, juce::Rectangle<float> (2.0f * glow, 2.0f * glow).withCentre (lamp.centre)
                               .getUnion (lamp.caption.toFloat()));
    // Rings are painted from 3 to 1, each over the last, with alpha glowAlpha / ring capped at
    // 0.6: a lit power lamp gets 0.04, 0.06 and 0.12.
    for (int ring = 3; ring >= 1; --ring)
        fillCircle (g, lamp.centre, lamp.glowRadius (ring),
                    look.colour.withAlpha (juce::jlimit (0.0f, 0.6f, look.glowAlpha / (float) ring)));

    fillCircle (g, lamp.centre, lamp.bezelRadius(), bezel);
    fillCircle (g, lamp.centre, lamp.radius, look.colour);

    // A small white highlight of radius 0.19·r sits 0.22·r up and left of the centre.
    const float shift = 0.22f * lamp.radius;
    fillCircle (g, lamp.centre - juce::Point<float> (shift, shift), 0.19f * lamp.radius,
                juce::Colours::white.withAlpha (look.highlightAlpha));

    g.setColour (captionColour);
    g.setFont (juce::FontOptions (captionFontHeight, juce::Font::bold));
    g.drawText (caption, lamp.caption, juce::Justification::centredTop, true);
}
} // namespace

LampGeometry lampGeometry (juce::Rectangle<float> cell)
{
    LampGeometry l;
    // For a 40 by 30 cell the radius is 0.22·30 = 6.6, and the centre sits 1 px above the cell's
    // centre.
    l.radius = 0.22f * std::min (cell.getWidth(), cell.getHeight());
    l.centre = { cell.getX() + cell.getWidth() / 2.0f, cell.getY() + cell.getHeight() / 2.0f - 1.0f };
    // The caption box spans the cell's width and starts 2 px below the lamp's bottom edge.
    l.caption = { juce::roundToInt (cell.getX()), juce::roundToInt (l.centre.y + l.radius + 2.0f),
                  juce::roundToInt (cell.getWidth()), (int) captionHeight };
    return l;
}

juce::Colour powerLampColour (bool isOn, float vent)
{
    if (! isOn)
        return juce::Colour (powerOff);
    // vent is clamped to 0..1 first; at 0.5 the colour is halfway between red and green.
    return juce::Colour (powerOff).interpolatedWith (juce::Colour (powerFullyOpen), juce::jlimit (0.0f, 1.0f, vent));
}

juce::String powerLampCaption (bool isOn, float vent)
{
    // Reads Off when powered but the clamped vent is below 0.001.
    return isOn && juce::jlimit (0.0f, 1.0f, vent) >= 0.001f ? "On" : "Off";
}

juce::Colour lampBezelColour (bool retroTheme, bool darkTheme)
{
    // Retro wins when both theme flags are set.
    return juce::Colour (retroTheme ? bezelRetro : (darkTheme ? bezelDark : bezelLight));
}

juce::Colour lampCaptionColour (bool retroTheme, bool darkTheme, int mode)
{
    if (retroTheme)
        return withAlpha (captionRetro, captionRetroAlpha);
    // In SPARK mode captions are white even in the light theme.
    return (darkTheme || mode == kelvaro::rules::spark ? juce::Colours::white : juce::Colours::black).withAlpha (captionAlpha);
}

void KelvUI::drawPowerLamp (juce::Graphics& g, juce::Rectangle<float> cell, bool isOn, float ventValue)
{
    // The cell is stored on every draw, so powerLampRect follows the current layout.
    powerLampRect = cell;
    const LampLook look { .colour = powerLampColour (isOn, ventValue),
                          .glowAlpha = isOn ? 0.12f : 0.05f,
                          .highlightAlpha = isOn ? 0.55f : 0.15f };
    drawLamp (g, lampGeometry (cell), look, lampBezelColour (retroTheme, darkTheme),
              powerLampCaption (isOn, ventValue), lampCaptionColour (retroTheme, darkTheme, mode));
}

void KelvUI::drawSparkLamp (juce::Graphics& g, juce::Rectangle<float> cell, bool isSpark)
{
    sparkRect = cell;
    const LampLook look { .colour = juce::Colour (isSpark ? sparkLit : sparkUnlit),
                          .glowAlpha = isSpark ? 0.14f : 0.04f,
                          .highlightAlpha = isSpark ? 0.55f : 0.12f };
    // The caption is fixed, and its colour follows the same theme rules as the power lamp's.
    drawLamp (g, lampGeometry (cell), look, lampBezelColour (retroTheme, darkTheme),
              "SPRK", lampCaptionColour (retroTheme, darkTheme, mode));
}
