#pragma once

#include "surface/ReusableEdgeTable.h"
#include "surface/StrokeCache.h"

#include <juce_graphics/juce_graphics.h>

// JUCE's software renderer drawing into an RGB or ARGB image, but for shapes
// filled with a solid colour or a vertical linear gradient, the commonest
// fills of the surface: those take the renderer's own edge tables and pixel
// arithmetic, so every byte comes out as the stock renderer leaves it, but a
// run of equally covered pixels is blended sixteen bytes at a time where the
// stock renderer goes one pixel at a time. Everything else is the stock
// renderer's. Under a clip of a few rectangles, coverage comes from a
// ReusableEdgeTable over the shape's own lines rather than a table made for
// each shape over the clip's bounds and then cut to the rectangles. Given a
// StrokeCache, strokes take their outlines from it.
class FastFillRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit FastFillRenderer (const juce::Image& imageToRenderOnto, StrokeCache* strokes = nullptr);

    void fillPath (const juce::Path&, const juce::AffineTransform&) override;
    void strokePath (const juce::Path&, const juce::PathStrokeType&, const juce::AffineTransform&) override;
    void fillRect (const juce::Rectangle<int>&, bool replaceExistingContents) override;
    using juce::LowLevelGraphicsSoftwareRenderer::fillRect;
    void fillEllipse (const juce::Rectangle<float>&) override;
    void fillRoundedRectangle (const juce::Rectangle<float>&, float cornerSize) override;

private:
    StrokeCache* strokeCache;
    ReusableEdgeTable shapeCoverage;
    juce::Path shapePath;
};
