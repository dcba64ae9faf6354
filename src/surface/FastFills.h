#pragma once

#include "surface/FillScratch.h"
#include "surface/StrokeCache.h"

#include <juce_graphics/juce_graphics.h>

#include <span>

// JUCE's software renderer drawing into an RGB or ARGB image, but for shapes
// filled with a solid colour or a vertical linear gradient, the commonest
// fills of the surface: those take the renderer's own edge tables and pixel
// arithmetic, so every byte comes out as the stock renderer leaves it, but a
// run of equally covered pixels is blended sixteen bytes at a time where the
// stock renderer goes one pixel at a time. Everything else is the stock
// renderer's. Under a clip of a few rectangles, coverage comes from a
// ReusableEdgeTable over the shape's own lines rather than a table made for
// each shape over the clip's bounds and then cut to the rectangles. Given a
// StrokeCache, strokes take their outlines from it; given a FillScratch, its
// storage is used rather than the renderer's own.
class FastFillRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit FastFillRenderer (const juce::Image& imageToRenderOnto, StrokeCache* strokes = nullptr, FillScratch* kept = nullptr);

    void fillPath (const juce::Path&, const juce::AffineTransform&) override;
    void strokePath (const juce::Path&, const juce::PathStrokeType&, const juce::AffineTransform&) override;
    void fillRect (const juce::Rectangle<int>&, bool replaceExistingContents) override;
    using juce::LowLevelGraphicsSoftwareRenderer::fillRect;
    void fillEllipse (const juce::Rectangle<float>&) override;
    void fillRoundedRectangle (const juce::Rectangle<float>&, float cornerSize) override;

    // Fills an ellipse with colour just as saving the state, reducing the
    // clip to each of clips in turn, setting the colour, filling and
    // restoring the state would, but without the copies of the state and its
    // clip that those steps make: a thousand tiny shapes a frame each under a
    // clip of their own spend more on that than on their pixels. False, with
    // nothing drawn, where the clip is not a few rectangles, the transform
    // rotates or the pixels are in another format.
    bool fillEllipseWithin (juce::Rectangle<float> area, juce::Colour, std::span<const juce::Rectangle<int>> clips);

private:
    StrokeCache* strokeCache;
    FillScratch ownScratch;
    FillScratch& scratch;

    // Fills path under a clip of the rectangles (the stock renderer's clip
    // region being those) with fill.
    void fillUnder (const juce::RectangleList<int>& rects, const juce::Path&, const juce::AffineTransform&, const juce::FillType&);
    void fillCoverage (const juce::RectangleList<int>& rects, const juce::FillType&);
};
