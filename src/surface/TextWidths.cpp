/*
 * Keeps the last thirty-two widths in a function-static list searched front to back. A hit needs
 * the same typeface pointer, text and font; a miss measures with GlyphArrangement and, when the
 * list is full, drops the oldest entry first.
 */
#include "surface/TextWidths.h"

#include <vector>

namespace
{
struct Measured
{
    juce::Font font;
    juce::Typeface::Ptr typeface;
    juce::String text;
    float width;
};

// Enough for every word the surface measures, with room for a few tooltips.
constexpr size_t maxKept = 32;
} // namespace

float measuredTextWidth (const juce::Font& font, const juce::String& text)
{
    static std::vector<Measured> kept;
    const auto typeface = font.getTypefacePtr();
    for (const auto& m : kept)
        if (m.typeface == typeface && m.text == text && m.font == font)
            return m.width;

    const float width = juce::GlyphArrangement::getStringWidth (font, text);
    if (kept.size() == maxKept)
        kept.erase (kept.begin());
    kept.push_back ({ font, typeface, text, width });
    return width;
}
