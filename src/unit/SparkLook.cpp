// The SPARK look: warm-brown cabinet with gold accents and electric sparks.

#include "surface/KelvUI.h"
#include "unit/UnitLayout.h"
#include "unit/PaintPrimitives.h"

#include <cmath>

namespace
{
constexpr juce::uint32 bodyTop = 0xff22201c, bodyMid = 0xff181714, bodyBottom = 0xff0c0b0a;
constexpr float bodyMidStop = 0.45f;
constexpr juce::uint32 sheen = 0xff302c22, bodyOutline = 0xff55502e;
constexpr float sheenAlpha = 0.5f, bodyOutlineAlpha = 0.35f;
constexpr juce::uint32 screenTop = 0xff100f0d, screenBottom = 0xff080807, windowOutline = 0xff2a2820;
constexpr float windowAlpha = 0.5f, windowOutlineAlpha = 0.4f;
constexpr juce::uint32 keyTop = 0xff1c1b18, keyBottom = 0xff121110, keyOutline = 0xff44402a;
constexpr float keyOutlineAlpha = 0.4f, keyCaptionAlpha = 0.65f;
constexpr juce::uint32 lowerTop = 0xff141310, lowerBottom = 0xff0a0a08, lowerOutline = 0xff2a2820;
constexpr float lowerShadowAlpha = 0.35f, lowerOutlineAlpha = 0.3f;
constexpr juce::uint32 button = 0xff111110, buttonOutline = 0xff2a2820;
constexpr float buttonOutlineAlpha = 0.28f, buttonCaptionAlpha = 0.35f;
constexpr juce::uint32 sparkWhite = 0xffffffee;

constexpr float bodyCorner = 34.0f, windowCorner = 16.0f, screenCorner = 14.0f;
constexpr float keyCorner = 10.0f, lowerCorner = 22.0f, buttonCorner = 10.0f;

void drawBody (juce::Graphics& g, juce::Rectangle<float> unit, OpaqueShape screen, OpaqueShape lower)
{
    {
        SkipHiddenPixels underBody (g, { { unit, bodyCorner } });
        fillRounded (g, unit.translated (0.0f, 14.0f), bodyCorner, juce::Colours::black.withAlpha (0.55f));
        fillRounded (g, unit.translated (0.0f, 7.0f), bodyCorner, juce::Colours::black.withAlpha (0.3f));
    }
    {
        SkipHiddenPixels underPanels (g, { screen, lower });
        auto body = verticalGradient (unit, juce::Colour (bodyTop), juce::Colour (bodyBottom));
        body.addColour (bodyMidStop, juce::Colour (bodyMid));
        fillRounded (g, unit, bodyCorner, body);

        fillRoundedVertical (g, unit.withHeight (std::max (0.15f * unit.getHeight(), 0.0f)), bodyCorner,
                             withAlpha (sheen, sheenAlpha), juce::Colours::transparentBlack);
    }
    strokeRounded (g, unit, bodyCorner, 1.2f, withAlpha (bodyOutline, bodyOutlineAlpha));
}

void drawDisplayWindow (juce::Graphics& g, juce::Rectangle<float> d)
{
    const auto inner = insetClamped (d, 2.0f);
    {
        SkipHiddenPixels underScreen (g, { { inner, screenCorner } });
        fillRounded (g, d, windowCorner, juce::Colours::black.withAlpha (windowAlpha));
    }
    fillRoundedVertical (g, inner, screenCorner, juce::Colour (screenTop), juce::Colour (screenBottom));
    strokeRounded (g, d, windowCorner, 0.8f, withAlpha (windowOutline, windowOutlineAlpha));
}

void drawPanelKey (juce::Graphics& g, juce::Rectangle<float> k, bool panelOpen)
{
    fillRoundedVertical (g, k, keyCorner, juce::Colour (keyTop), juce::Colour (keyBottom));
    strokeRounded (g, k, keyCorner, 0.7f, withAlpha (keyOutline, keyOutlineAlpha));
    drawCaption (g, panelKeyCaption (panelOpen), k, 10.0f, true, withAlpha (gold, keyCaptionAlpha));
}

void drawLowerSection (juce::Graphics& g, juce::Rectangle<float> l)
{
    {
        SkipHiddenPixels underLower (g, { { l, lowerCorner } });
        fillRounded (g, l.translated (0.0f, 2.0f), lowerCorner, juce::Colours::black.withAlpha (lowerShadowAlpha));
    }
    fillRoundedVertical (g, l, lowerCorner, juce::Colour (lowerTop), juce::Colour (lowerBottom));
    strokeRounded (g, l, lowerCorner, 0.8f, withAlpha (lowerOutline, lowerOutlineAlpha));
}

// No mode is current while SPARK runs.
void drawModeButton (juce::Graphics& g, juce::Rectangle<float> b, size_t index)
{
    fillRounded (g, b, buttonCorner, juce::Colour (button));
    strokeRounded (g, b, buttonCorner, 0.5f, withAlpha (buttonOutline, buttonOutlineAlpha));
    drawCaption (g, modeCaptions[index], b, 10.0f, true, withAlpha (gold, buttonCaptionAlpha));
}

// Short crackling lines in the outlet; the pattern holds for 0.08 phase units.
void drawSparks (juce::Graphics& g, juce::Rectangle<float> middle, int speed, float ventValue, float phase)
{
    if (speed <= 0 || ventValue <= 0.005f)
        return;

    const float e = kelvaro::rules::baseAmount ((float) speed) * ventValue;
    const int count = (int) (7.0f * e + 2.0f);
    const juce::Rectangle<float> area { middle.getX() + 20.0f, middle.getY() + 48.0f,
                                        std::max (middle.getWidth() - 40.0f, 0.0f), std::max (middle.getHeight() - 96.0f, 0.0f) };
    // A spark with its branch reaches at most 13 + 0.35 * 13 px from its start.
    ConfineTo confined (g, area.expanded (20.0f));
    juce::Random random ((juce::int64) (juce::uint32) (juce::int64) (12.5f * phase));
    const float alpha = (0.25f + 0.45f * e) * ventValue;

    for (int i = 0; i < count; ++i)
    {
        const float x0 = area.getX() + area.getWidth() * random.nextFloat();
        const float y0 = area.getY() + area.getHeight() * random.nextFloat();
        const float length = 3.0f + 10.0f * e * random.nextFloat();
        const float theta = juce::MathConstants<float>::twoPi * random.nextFloat();
        const float x1 = x0 + length * std::cos (theta), y1 = y0 + length * std::sin (theta);
        const float tint = 0.5f * random.nextFloat();

        g.setColour (juce::Colour (gold).interpolatedWith (juce::Colour (sparkWhite), tint).withAlpha (alpha));
        g.drawLine (x0, y0, x1, y1, 0.7f + 0.6f * e);

        if (random.nextFloat() < 0.35f * e)
        {
            const float theta2 = theta + 1.2f * (random.nextFloat() - 0.5f);
            const float branch = 0.35f * length;
            g.drawLine (x1, y1, x1 + branch * std::cos (theta2), y1 + branch * std::sin (theta2), 0.5f);
        }
    }
}
} // namespace

void KelvUI::drawSparkLook (juce::Graphics& g, juce::Rectangle<float> unit, const UnitLayout& l, float speedFraction)
{
    drawBody (g, unit, { insetClamped (l.display, 2.0f), screenCorner }, { l.lower, lowerCorner });

    drawDisplayWindow (g, l.display);

    drawPanelKey (g, l.key, panelOpen);

    if (panelOpen)
    {
        drawPanel (g, l.readoutArea);
    }
    else
    {
        if (speed > 0)
        {
            SkipHiddenPixels underLower (g, { { l.lower, lowerCorner } });
            drawReadoutGlow (g, l.readout, juce::Colour (gold), 0.025f + 0.015f * speedFraction);
        }
        drawSpeedReadout (g, l.readout, speed, withAlpha (gold, 0.96f));
    }

    drawLowerSection (g, l.lower);

    for (size_t i = 0; i < l.modeButtons.size(); ++i)
        drawModeButton (g, l.modeButtons[i], i);

    drawLampsAndFaders (g, l);
    drawLouvres (g, l.middle);
    drawSparks (g, l.middle, speed, vent, animPhase);
    drawAirPlume (g, l.middle, speedFraction * vent, 0.0f);
}
