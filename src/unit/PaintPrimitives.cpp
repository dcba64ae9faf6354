/*
 * Thin wrappers that set g's colour or gradient and then fill or stroke a rounded shape; they
 * leave that colour or gradient set on g afterwards. Alongside them are clip tools that cut work
 * without changing the picture. HiddenPixels reduces opaque rounded shapes to whole-pixel interior
 * bands. SkipHiddenPixels excludes those bands from the clip for as long as it lives, so its scope
 * must close before the covering shapes themselves are drawn. fillConfinedEllipse clips an ellipse
 * fill to its padded bounds: it first offers the work to a FastFillRenderer, and otherwise saves
 * g's state, clips, fills and restores.
 */
#include "unit/PaintPrimitives.h"

#include "surface/FastFills.h"

#include <array>

juce::ColourGradient verticalGradient (juce::Rectangle<float> r, juce::Colour top, juce::Colour bottom)
{
    // A linear gradient, not a radial one: both points share r's x.
    return { top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false };
}

void fillRounded (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRoundedRectangle (r, corner);
}

void fillRounded (juce::Graphics& g, juce::Rectangle<float> r, float corner, const juce::ColourGradient& gradient)
{
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (r, corner);
}

void fillRoundedVertical (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour top, juce::Colour bottom)
{
    fillRounded (g, r, corner, verticalGradient (r, top, bottom));
}

void strokeRounded (juce::Graphics& g, juce::Rectangle<float> r, float corner, float thickness, juce::Colour colour)
{
    g.setColour (colour);
    g.drawRoundedRectangle (r, corner, thickness);
}

void drawReadoutGlow (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, float alpha)
{
    const auto centre = r.getCentre();
    // For example, r of 100 × 40 gives rho 60, an area of 220 × 160 and a 124 px disc; the disc
    // fits, so one ellipse is filled. The disc overflows the area only when a side of r is under 4
    // px, and then just the overlap is filled as a rectangle.
    const float rho = 0.6f * std::max (r.getWidth(), r.getHeight());
    g.setGradientFill (juce::ColourGradient (c.withAlpha (alpha), centre, c.withAlpha (0.0f), { centre.x, centre.y - rho }, true));

    const juce::Rectangle<float> area { r.getX() - rho, r.getY() - rho, std::max (r.getWidth() + 2.0f * rho, 0.0f),
                                        std::max (r.getHeight() + 2.0f * rho, 0.0f) };
    // Beyond rho the gradient is fully transparent and changes no pixel, so
    // only the disc (with a 2 px margin) within the area is filled.
    const auto disc = juce::Rectangle<float> (2.0f * rho + 4.0f, 2.0f * rho + 4.0f).withCentre (centre);
    if (area.contains (disc))
        g.fillEllipse (disc);
    else
        g.fillRect (area.getIntersection (disc));
}

void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r,
                  float height, bool bold, juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (juce::FontOptions (height, bold ? juce::Font::bold : juce::Font::plain));
    g.drawText (text, r.toNearestInt(), juce::Justification::centred, true);
}

namespace
{
// Whole pixels at least 1 px inside a rounded rectangle: its straight-sided
// horizontal and vertical bands. The margin keeps them inside even after the
// sub-pixel shake of the whole drawing.
void addSolidInterior (juce::RectangleList<int>& list, const OpaqueShape& shape)
{
    const auto r = shape.bounds;
    // The corner is clamped to half the shorter side. For bounds 0,0,100,40 with corner 8, across
    // is {1,9,98,22} and down is {9,1,82,38}; getLargestIntegerWithin then rounds each inward to
    // whole pixels.
    const float cs = std::min ({ shape.corner, r.getWidth() / 2.0f, r.getHeight() / 2.0f });
    const juce::Rectangle<float> across { r.getX() + 1.0f, r.getY() + cs + 1.0f, r.getWidth() - 2.0f, r.getHeight() - 2.0f * cs - 2.0f };
    const juce::Rectangle<float> down { r.getX() + cs + 1.0f, r.getY() + 1.0f, r.getWidth() - 2.0f * cs - 2.0f, r.getHeight() - 2.0f };

    for (const auto& band : { across, down })
        if (band.getWidth() > 0.0f && band.getHeight() > 0.0f)
            if (const auto pixels = band.getLargestIntegerWithin(); ! pixels.isEmpty())
                list.add (pixels);
}
} // namespace

HiddenPixels::HiddenPixels (std::initializer_list<OpaqueShape> coveredLater)
{
    for (const auto& shape : coveredLater)
        addSolidInterior (hidden, shape);
}

bool HiddenPixels::hides (juce::Rectangle<float> r) const
{
    // The full test builds a list of what is left uncovered; most of the
    // grain's specks meet no hidden rectangle, or lie inside one, and need
    // no list to tell.
    const auto pixels = r.getSmallestIntegerContainer();
    // An empty rectangle skips the loop and goes straight to the list's own test.
    if (pixels.isEmpty())
        return hidden.containsRectangle (pixels);
    bool meetsAny = false;
    for (const auto& h : hidden)
    {
        if (h.contains (pixels))
            return true;
        meetsAny = meetsAny || h.intersects (pixels);
    }
    // This line is reached only when no single rectangle holds the pixels. A partial overlap with
    // several rectangles may still cover them, and the full test decides.
    return meetsAny && hidden.containsRectangle (pixels);
}

// state saves g before any exclusion is made, so the clip is restored when this object is
// destroyed.
SkipHiddenPixels::SkipHiddenPixels (juce::Graphics& g, std::initializer_list<OpaqueShape> coveredLater) : state (g)
{
    const HiddenPixels hidden (coveredLater);
    for (const auto& pixels : hidden.pixels())
        g.excludeClipRegion (pixels);
}

void fillConfinedEllipse (juce::Graphics& g, juce::Rectangle<float> ellipse, juce::Colour colour,
                          std::optional<juce::Rectangle<int>> within)
{
    const auto confined = ConfineTo::confinedPixels (ellipse);
    const std::array clips { confined, within.value_or (confined) };
    const std::span reductions (clips.data(), within.has_value() ? 2 : 1);
    // The fast renderer returns false when it declines the fill, and the generic path below then
    // draws it instead.
    if (auto* fast = dynamic_cast<FastFillRenderer*> (&g.getInternalContext()))
        if (fast->fillEllipseWithin (ellipse, colour, reductions))
            return;

    juce::Graphics::ScopedSaveState state (g);
    for (const auto& r : reductions)
        g.reduceClipRegion (r);
    g.setColour (colour);
    g.fillEllipse (ellipse);
}
