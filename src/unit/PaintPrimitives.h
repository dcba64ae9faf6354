#pragma once

#include "engine/AirRules.h"

#include <juce_graphics/juce_graphics.h>

#include <iterator>
#include <optional>

// Small drawing primitives shared by the unit's looks.

// Colour c with its alpha replaced.
inline juce::Colour withAlpha (juce::uint32 argb, float alpha) { return juce::Colour (argb).withAlpha (alpha); }

// r shrunk by inset on every side, its size clamped at zero.
inline juce::Rectangle<float> insetClamped (juce::Rectangle<float> r, float inset)
{
    return { r.getX() + inset, r.getY() + inset,
             std::max (r.getWidth() - 2.0f * inset, 0.0f), std::max (r.getHeight() - 2.0f * inset, 0.0f) };
}

// A gradient from top (at r's top edge) to bottom (at its bottom edge).
juce::ColourGradient verticalGradient (juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom);

void fillRounded (juce::Graphics&, juce::Rectangle<float> r, float corner, juce::Colour);
void fillRounded (juce::Graphics&, juce::Rectangle<float> r, float corner, const juce::ColourGradient&);
void fillRoundedVertical (juce::Graphics&, juce::Rectangle<float> r, float corner, juce::Colour top, juce::Colour bottom);
void strokeRounded (juce::Graphics&, juce::Rectangle<float> r, float corner, float thickness, juce::Colour);

// A rounded rectangle that is filled with an opaque colour or gradient.
struct OpaqueShape
{
    juce::Rectangle<float> bounds;
    float corner = 0.0f;
};

// The whole pixels that opaque shapes drawn later cover completely: whatever
// is drawn there first is overwritten, so it may as well be left out.
class HiddenPixels
{
public:
    HiddenPixels (std::initializer_list<OpaqueShape> coveredLater);

    // Whether r lies wholly inside the hidden pixels.
    bool hides (juce::Rectangle<float> r) const;

    const juce::RectangleList<int>& pixels() const noexcept { return hidden; }

private:
    juce::RectangleList<int> hidden;
};

// Leaves the hidden pixels out of the clip while it lives, so that large
// fills underneath get cheaper while the picture stays the same.
class SkipHiddenPixels
{
public:
    SkipHiddenPixels (juce::Graphics&, std::initializer_list<OpaqueShape> coveredLater);

private:
    juce::Graphics::ScopedSaveState state;
};

// Confines drawing to the pixels around area (2 px beyond it) while it lives;
// everything drawn in the scope must lie within area. The picture is the
// same, but the renderer's work for each shape, which grows with the height
// of the clip, shrinks to that of the area.
class ConfineTo
{
public:
    ConfineTo (juce::Graphics& g, juce::Rectangle<float> area) : state (g)
    {
        g.reduceClipRegion (confinedPixels (area));
    }

    // The pixels drawing around area is confined to.
    static juce::Rectangle<int> confinedPixels (juce::Rectangle<float> area)
    {
        return area.expanded (2.0f).getSmallestIntegerContainer();
    }

private:
    juce::Graphics::ScopedSaveState state;
};

// Fills an ellipse with colour, confined as ConfineTo (g, ellipse) confines
// it and further clipped to within where given, leaving g's state as it was.
// The surface's own renderer does this without saving and restoring its state.
void fillConfinedEllipse (juce::Graphics&, juce::Rectangle<float> ellipse, juce::Colour,
                          std::optional<juce::Rectangle<int>> within = std::nullopt);

// A faint halo of colour c behind the readout digits: a radial gradient from
// alpha at the centre of r to nothing at 0.6 of r's longer side, filled over r
// grown by that radius.
void drawReadoutGlow (juce::Graphics&, juce::Rectangle<float> r, juce::Colour c, float alpha);

// Text centred in r rounded to whole pixels, with ellipsis.
void drawCaption (juce::Graphics&, const juce::String& text, juce::Rectangle<float> r,
                  float height, bool bold, juce::Colour);

// The panel key reads what pressing it does.
inline const char* panelKeyCaption (bool panelOpen) { return panelOpen ? "CLOSE" : "OPEN"; }

inline constexpr const char* modeCaptions[] = { "LOW", "MED", "HIGH" };
static_assert (std::size (modeCaptions) == (size_t) kelvaro::rules::lastEqualiserMode + 1);
inline constexpr juce::uint32 gold = 0xffffd700;
