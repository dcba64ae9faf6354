// The outlet louvres of the standard and SPARK looks.

#include "surface/KelvUI.h"
#include "unit/Louvres.h"
#include "unit/PaintPrimitives.h"

namespace
{
// Paint for one look's slats. When layered is false, only leak, leakAlphaPerVent and leakBelow are
// read; the body is then plain black at an alpha that falls as the vent opens.
struct LouvreColours
{
    bool layered;                // gradient body, sheen and outline; else a flat translucent body
    juce::uint32 bodyTop, bodyBottom;
    juce::uint32 sheen;
    float sheenAlpha;
    juce::uint32 outline;
    float outlineAlpha;
    juce::uint32 leak;
    // The leak's alpha is this value times the vent: spark at vent 0.5 gives 0.04 × 0.5 = 0.02.
    float leakAlphaPerVent;
    bool leakBelow;              // in the gap under the slat; else over the slat's top sheen
};

constexpr LouvreColours sparkLouvres {
    .layered = true,
    .bodyTop = 0xff201e18,
    .bodyBottom = 0xff141310,
    .sheen = 0xff3a3528,
    .sheenAlpha = 0.22f,
    .outline = 0xff2a2820,
    .outlineAlpha = 0.3f,
    .leak = gold,
    .leakAlphaPerVent = 0.04f,
    .leakBelow = true,
};

constexpr LouvreColours darkLouvres {
    .layered = true,
    .bodyTop = 0xff1a2030,
    .bodyBottom = 0xff0e1220,
    .sheen = 0xff2a3448,
    .sheenAlpha = 0.18f,
    .outline = 0xff1a2030,
    .outlineAlpha = 0.25f,
    .leak = 0xff2060a0,
    .leakAlphaPerVent = 0.05f,
    .leakBelow = true,
};

constexpr LouvreColours lightLouvres {
    .layered = false,
    .bodyTop = 0,
    .bodyBottom = 0,
    .sheen = 0,
    .sheenAlpha = 0.0f,
    .outline = 0,
    .outlineAlpha = 0.0f,
    .leak = 0xff62d6ff,
    .leakAlphaPerVent = 0.06f,
    .leakBelow = false,
};

// The light body's alpha is 0.09 − 0.03 × vent, so it falls from 0.09 when closed to 0.06 at vent
// 1.
constexpr float lightBodyAlpha = 0.09f, lightBodyAlphaPerVent = 0.03f;
constexpr float outlineThickness = 0.5f, leakCorner = 2.0f, lightLeakCorner = 4.0f;

// Seven (or ten) slats with the given share of the pitch, centred in their pitch.
SlatStack slatStack (int count, float x, float top, float width, float areaHeight, float share, float corner)
{
    // Each slat owns one pitch of the area, and half the gap goes above the first slat, so the
    // stack is centred vertically. For example, area height 140 with 7 slats gives pitch 20; share
    // 0.45 then gives height 9 and gap 11, and the first slat starts 5.5 below top.
    SlatStack s;
    s.count = count;
    s.pitch = areaHeight / (float) count;
    s.height = share * s.pitch;
    s.x = x;
    s.top = top + s.gap() / 2.0f;
    s.width = std::max (width, 0.0f); // too narrow an area draws no slats
    s.corner = corner;
    return s;
}

// The top fifth of the slat; the light look also uses this band for its leak.
juce::Rectangle<float> sheenOf (juce::Rectangle<float> slat)
{
    return slat.withHeight (std::max (0.2f * slat.getHeight(), 0.0f));
}

void drawSlat (juce::Graphics& g, const LouvreColours& c, juce::Rectangle<float> slat, float corner, float gap, float ventValue)
{
    if (c.layered)
    {
        fillRoundedVertical (g, slat, corner, juce::Colour (c.bodyTop), juce::Colour (c.bodyBottom));
        fillRounded (g, sheenOf (slat), corner, withAlpha (c.sheen, c.sheenAlpha));
        strokeRounded (g, slat, corner, outlineThickness, withAlpha (c.outline, c.outlineAlpha));
    }
    else
    {
        fillRounded (g, slat, corner, juce::Colours::black.withAlpha (lightBodyAlpha - lightBodyAlphaPerVent * ventValue));
    }

    // At vent 0.1 or less no leak is drawn, so a nearly closed vent shows bare slats.
    if (ventValue <= 0.1f)
        return;

    const auto leakColour = withAlpha (c.leak, c.leakAlphaPerVent * ventValue);
    if (c.leakBelow)
    {
        // The leak band hangs from the slat's bottom edge, 3 px in on each side and 40 % of the
        // gap tall; a slat 6 px wide or narrower gets no band.
        const juce::Rectangle<float> leak { slat.getX() + 3.0f, slat.getBottom(), slat.getWidth() - 6.0f, 0.4f * gap };
        if (leak.getWidth() > 0.0f)
            fillRounded (g, leak, leakCorner, leakColour);
    }
    else
    {
        fillRounded (g, sheenOf (slat), lightLeakCorner, leakColour);
    }
}
} // namespace

SlatStack louvreSlats (juce::Rectangle<float> middle, float vent)
{
    // The area starts 26 px in and 44 px down. Its width is (middle width − 32, floored at 0) −
    // 20, which slatStack floors at 0 again. Share is 0.45 − 0.3 × vent and corner is 4 + 2 ×
    // vent, so vent 1 gives 15 % slats with 6 px corners.
    return slatStack (7, middle.getX() + 26.0f, middle.getY() + 44.0f, std::max (middle.getWidth() - 32.0f, 0.0f) - 20.0f,
                      std::max (middle.getHeight() - 88.0f, 0.0f), 0.45f - 0.3f * vent, 4.0f + 2.0f * vent);
}

SlatStack closedLouvreSlats (juce::Rectangle<float> middle)
{
    return slatStack (7, middle.getX() + 26.0f, middle.getY() + 44.0f, std::max (middle.getWidth() - 32.0f, 0.0f) - 20.0f,
                      std::max (middle.getHeight() - 88.0f, 0.0f), 0.42f, 4.0f);
}

SlatStack grilleSlats (juce::Rectangle<float> middle, float vent)
{
    return slatStack (10, middle.getX() + 16.0f, middle.getY() + 36.0f, std::max (middle.getWidth() - 22.0f, 0.0f) - 10.0f,
                      std::max (middle.getHeight() - 72.0f, 0.0f), 0.38f - 0.22f * vent, 2.5f);
}

void KelvUI::drawLouvres (juce::Graphics& g, juce::Rectangle<float> middle)
{
    // SPARK mode takes its own colours whatever the theme; every other mode picks its colours by
    // theme.
    const auto& colours = mode == kelvaro::rules::spark ? sparkLouvres : (darkTheme ? darkLouvres : lightLouvres);
    const auto slats = louvreSlats (middle, vent);
    // A zero-width stack means the middle is too narrow, and the function returns before touching
    // the clip.
    if (slats.width <= 0.0f)
        return;

    ConfineTo confined (g, middle);
    for (int i = 0; i < slats.count; ++i)
        drawSlat (g, colours, slats.slat (i), slats.corner, slats.gap(), vent);
}
