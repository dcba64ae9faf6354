// The retro look's grille: ten bevelled slats in place of the louvres.

#include "surface/KelvUI.h"
#include "unit/Louvres.h"
#include "unit/RetroPalette.h"
#include "unit/PaintPrimitives.h"

namespace
{
constexpr juce::uint32 slatBase = 0xff4a4842, highlight = 0xff6a6862, leak = 0xff8abfa0;
constexpr float shadowAlpha = 0.5f, highlightAlpha = 0.25f, outlineAlpha = 0.6f, leakAlphaPerVent = 0.06f;

// Every third slat, starting with the second, is lighter.
juce::Colour slatColour (int i)
{
    // Slats 1, 4 and 7 use the base colour; the rest are 15 % darker.
    return i % 3 == 1 ? juce::Colour (slatBase) : juce::Colour (slatBase).darker (0.15f);
}
} // namespace

void KelvUI::drawRetroGrille (juce::Graphics& g, juce::Rectangle<float> middle)
{
    // Ten slats with a share of 0.38 − 0.22 × vent and a fixed 2.5 px corner; a zero width means
    // the middle is too narrow.
    const auto slats = grilleSlats (middle, vent);
    if (slats.width <= 0.0f)
        return;

    ConfineTo confined (g, middle);
    // offset is half the gap, which is the height of each slat's light strip.
    const float corner = slats.corner, offset = slats.gap() / 2.0f;
    for (int i = 0; i < slats.count; ++i)
    {
        const auto s = slats.slat (i);
        // For each slat: a shadow 1 px down and right, a gradient to ink, a highlight over the top
        // 22 %, then an outline.
        fillRounded (g, s.translated (1.0f, 1.0f), corner, withAlpha (retro::shadow, shadowAlpha));
        fillRoundedVertical (g, s, corner, slatColour (i), juce::Colour (retro::ink));
        fillRounded (g, s.withHeight (std::max (0.22f * s.getHeight(), 0.0f)), corner, withAlpha (highlight, highlightAlpha));
        strokeRounded (g, s, corner, 0.6f, juce::Colour (retro::ink).darker (0.2f).withAlpha (outlineAlpha));

        const juce::Rectangle<float> gapLight { s.getX() + 2.0f, s.getBottom(), s.getWidth() - 4.0f, offset };
        // At vent 0.1 or less no light is drawn; at vent 1 its alpha is 0.06.
        if (vent > 0.1f && gapLight.getWidth() > 0.0f)
            fillRounded (g, gapLight, 1.5f, withAlpha (leak, leakAlphaPerVent * vent));
    }
}
