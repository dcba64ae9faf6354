// The SPARK look: warm-brown cabinet with gold accents and electric sparks.

#include "surface/KelvUI.h"
#include "unit/AirPlume.h"
#include "unit/StandardDrawing.h"
#include "unit/UnitLayout.h"

#include <cmath>

namespace
{
// The Dark look's layers without its inner outline and glass. No mode is
// current while SPARK runs, so the current-button fields stay zero.
constexpr StandardPalette sparkPalette {
    .layered = true,
    .body = {
        .shadows = { { .shade = { 0xff000000, 0.55f }, .offset = 14.0f }, { .shade = { 0xff000000, 0.3f }, .offset = 7.0f } },
        .top = 0xff22201c,
        .mid = 0xff181714,
        .bottom = 0xff0c0b0a,
        .midStop = 0.45f,
        .sheen = { 0xff302c22, 0.5f },
        .outline = { 0xff55502e, 0.35f },
        .outlineThickness = 1.2f,
        .innerOutline = {},
    },
    .window = {
        .fill = { 0xff000000, 0.5f },
        .screenTop = 0xff100f0d,
        .screenBottom = 0xff080807,
        .glass = {},
        .outline = { 0xff2a2820, 0.4f },
    },
    .key = {
        .fill = {},
        .top = 0xff1c1b18,
        .bottom = 0xff121110,
        .outline = { 0xff44402a, 0.4f },
        .caption = { gold, 0.65f },
        .font = 10.0f,
        .bold = true,
    },
    .lower = {
        .shadow = { 0xff000000, 0.35f },
        .top = 0xff141310,
        .bottom = 0xff0a0a08,
        .outline = { 0xff2a2820, 0.3f },
    },
    .buttons = {
        .currentTop = 0,
        .currentBottom = 0,
        .other = 0xff111110,
        .currentOutline = {},
        .otherOutline = { 0xff2a2820, 0.28f },
        .currentThickness = 0.0f,
        .otherThickness = 0.5f,
        .captionCurrent = {},
        .captionOther = { gold, 0.35f },
        .font = 10.0f,
    },
};

constexpr juce::uint32 sparkWhite = 0xffffffee;

// Where sparks start.
juce::Rectangle<float> sparkStarts (juce::Rectangle<float> middle)
{
    return { middle.getX() + 20.0f, middle.getY() + 48.0f,
             std::max (middle.getWidth() - 40.0f, 0.0f), std::max (middle.getHeight() - 96.0f, 0.0f) };
}
} // namespace

// A spark with its branch reaches at most 13 + 0.35 * 13 px from its start.
juce::Rectangle<float> sparkReach (juce::Rectangle<float> middle)
{
    return sparkStarts (middle).expanded (20.0f);
}

namespace
{
// Short crackling lines in the outlet; the pattern holds for 0.08 phase units.
void drawSparks (juce::Graphics& g, juce::Rectangle<float> middle, int speed, float ventValue, float phase)
{
    if (! sparksShow (speed, ventValue))
        return;

    const float e = kelvaro::rules::baseAmount ((float) speed) * ventValue;
    const int count = (int) (7.0f * e + 2.0f);
    const auto area = sparkStarts (middle);
    ConfineTo confined (g, sparkReach (middle));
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

void KelvUI::drawSparkLook (juce::Graphics& g, juce::Rectangle<float> unit, const UnitLayout& l, float speedFraction, UnitLayers layers)
{
    if (layers != UnitLayers::moving)
        drawStandardUnit (g, unit, l, sparkPalette,
                          { .colour = juce::Colour (gold), .glows = speed > 0, .glowAlpha = 0.025f + 0.015f * speedFraction });

    if (layers != UnitLayers::still)
    {
        if (sparksShow (speed, vent))
            movingDrawn.sparks = sparkReach (l.middle);
        drawSparks (g, l.middle, speed, vent, animPhase);
        drawAirPlume (g, l.middle, speedFraction * vent, 0.0f);
    }
}
