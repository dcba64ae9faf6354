#include "surface/FastFills.h"

#include "surface/ClipSpans.h"
#include "surface/FillCallbacks.h"

#include <cstring>

namespace
{
using namespace fastfills;

using SavedState = juce::RenderingHelpers::SoftwareRendererSavedState;

// The path's coverage as the stock renderer clips it: an edge-table region,
// or nothing where nothing of the path shows.
SavedState::BaseRegionType::Ptr clippedCoverage (SavedState& state, const juce::Path& path, const juce::AffineTransform& t)
{
    const auto transform = state.transform.getTransformWith (t);
    const auto clipBounds = state.clip->getClipBounds();
    if (! path.getBoundsTransformed (transform).getSmallestIntegerContainer().intersects (clipBounds))
        return nullptr;

    SavedState::BaseRegionType::Ptr shape (new SavedState::EdgeTableRegionType (clipBounds, path, transform));
    return state.clip->applyClipTo (shape);
}

// A reusable table under the state's clip, when the clip is a short list of
// rectangles (one, or a few after parts hidden by opaque shapes were cut out).
struct ClippedCoverage
{
    ReusableEdgeTable& table;
    const juce::RectangleList<int>& rects;

    template <class Callback>
    void iterate (Callback& callback) const
    {
        clipped (callback, [this] (auto& c) { table.iterate (c); });
    }

    template <class Callback>
    void iterateFullCoverage (Callback& callback) const
    {
        clipped (callback, [this] (auto& c) { table.iterateFullCoverage (c); });
    }

private:
    // Under one rectangle the table's columns are already clamped to it.
    template <class Callback, class Walk>
    void clipped (Callback& callback, Walk&& walk) const
    {
        if (rects.getNumRectangles() == 1)
        {
            walk (callback);
            return;
        }
        KeepWithin<Callback> kept (callback, rects);
        walk (kept);
    }
};

// A colour so faint it shows only where a shape covers a pixel fully needs
// no more of the table than that.
ReusableEdgeTable::Wanted coverageWanted (const juce::FillType& fill)
{
    return fill.isColour() && showsOnlyAtFullCoverage (fill.colour.getPixelARGB()) ? ReusableEdgeTable::Wanted::fullCoverageOnly
                                                                                 : ReusableEdgeTable::Wanted::everyPixel;
}

// The pixel formats the faster fills write.
bool fillsFast (juce::Image::PixelFormat format)
{
    return format == juce::Image::RGB || format == juce::Image::ARGB;
}

// The state's clip where it is a list of rectangles, however many.
const juce::RectangleList<int>* clipList (const SavedState& state)
{
    const auto* list = dynamic_cast<const SavedState::RectangleListRegionType*> (state.clip.get());
    return list != nullptr ? &list->clip : nullptr;
}

const juce::RectangleList<int>* clipRectangles (const SavedState& state)
{
    const auto* list = clipList (state);
    return list != nullptr && list->getNumRectangles() <= maxClipRectangles ? list : nullptr;
}

template <class PixelType, class Coverage>
void fillEdgeTable (const SavedState& state, const juce::FillType& fill, const Coverage& coverage,
                    const juce::Image::BitmapData& pixels)
{
    if (fill.isColour())
    {
        SolidRuns<PixelType> runs (pixels, fill.colour.getPixelARGB());
        if constexpr (requires { coverage.iterateFullCoverage (runs); })
            if (showsOnlyAtFullCoverage (fill.colour.getPixelARGB()))
            {
                coverage.iterateFullCoverage (runs);
                return;
            }
        coverage.iterate (runs);
        return;
    }

    // The stock renderer's set-up for a gradient fill, step by step.
    auto gradient = *fill.gradient;
    gradient.multiplyOpacity (fill.getOpacity());
    auto transform = state.transform.getTransformWith (fill.transform).translated (-0.5f, -0.5f);
    if (transform.isOnlyTranslation())
    {
        gradient.point1.applyTransform (transform);
        gradient.point2.applyTransform (transform);
        transform = {};
    }

    juce::HeapBlock<juce::PixelARGB> lookupTable;
    const int numEntries = gradient.createLookupTable (transform, lookupTable);
    if (gradient.isRadial)
    {
        // Only reached untransformed: the fill is handed on otherwise.
        RadialRuns<PixelType> runs (pixels, gradient, lookupTable, numEntries);
        coverage.iterate (runs);
        return;
    }
    GradientRuns<PixelType> runs (pixels, gradient, transform, lookupTable, numEntries);
    coverage.iterate (runs);
}
} // namespace

FastFillRenderer::FastFillRenderer (const juce::Image& imageToRenderOnto, StrokeCache* strokes, FillScratch* kept)
    : juce::LowLevelGraphicsSoftwareRenderer (imageToRenderOnto), strokeCache (strokes), scratch (kept != nullptr ? *kept : ownScratch)
{
}

// An opaque colour replaces every pixel it covers, so a rectangle is one row
// set pixel by pixel and copied down; the window's background, every frame.
void FastFillRenderer::fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents)
{
    auto& state = *stack;
    const auto& fill = state.fillType;
    const auto format = state.image.getFormat();
    const auto* rects = state.clip != nullptr ? clipRectangles (state) : nullptr;
    if (r.isEmpty() || rects == nullptr || ! state.transform.isOnlyTranslated || ! fill.isColour()
        || fill.colour.getAlpha() != 0xff || ! fillsFast (format))
    {
        juce::LowLevelGraphicsSoftwareRenderer::fillRect (r, replaceExistingContents);
        return;
    }

    const auto area = r + state.transform.offset;
    const auto colour = fill.colour.getPixelARGB();
    const juce::Image::BitmapData pixels (state.image, juce::Image::BitmapData::readWrite);
    for (const auto& clipped : *rects)
    {
        const auto part = clipped.getIntersection (area);
        if (part.isEmpty())
            continue;

        auto* first = pixels.getPixelPointer (part.getX(), part.getY());
        for (int x = 0; x < part.getWidth(); ++x)
        {
            auto* pixel = first + x * pixels.pixelStride;
            if (format == juce::Image::RGB)
                reinterpret_cast<juce::PixelRGB*> (pixel)->set (colour);
            else
                reinterpret_cast<juce::PixelARGB*> (pixel)->set (colour);
        }
        const auto rowBytes = (size_t) (part.getWidth() * pixels.pixelStride);
        for (int y = 1; y < part.getHeight(); ++y)
            std::memcpy (pixels.getPixelPointer (part.getX(), part.getY() + y), first, rowBytes);
    }
}

// As the base class fills them, in a path whose storage is kept.
void FastFillRenderer::fillEllipse (const juce::Rectangle<float>& area)
{
    scratch.shape.clear();
    scratch.shape.addEllipse (area);
    fillPath (scratch.shape, {});
}

void FastFillRenderer::fillRoundedRectangle (const juce::Rectangle<float>& r, float cornerSize)
{
    scratch.shape.clear();
    scratch.shape.addRoundedRectangle (r, cornerSize);
    fillPath (scratch.shape, {});
}

void FastFillRenderer::strokePath (const juce::Path& path, const juce::PathStrokeType& type, const juce::AffineTransform& t)
{
    // As the base class strokes, with the outline made once for as long as it is used.
    if (strokeCache == nullptr)
        juce::LowLevelGraphicsSoftwareRenderer::strokePath (path, type, t);
    else
        fillPath (strokeCache->outlineFor (path, type, t, getPhysicalPixelScaleFactor()), {});
}

void FastFillRenderer::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    auto& state = *stack;
    if (state.clip == nullptr)
        return;

    const auto& fill = state.fillType;
    const auto format = state.image.getFormat();
    // Radial gradients only where the renderer leaves them untransformed.
    const bool handled = (fill.isColour()
                          || (fill.isGradient()
                              && (! fill.gradient->isRadial
                                  || state.transform.getTransformWith (fill.transform).isOnlyTranslation())))
                         && fillsFast (format);
    if (! handled)
    {
        juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, t);
        return;
    }

    if (const auto* rects = clipRectangles (state))
    {
        fillUnder (*rects, path, t, fill);
        return;
    }

    const auto coverage = clippedCoverage (state, path, t);
    // Clipping an edge-table region gives an edge-table region back.
    const auto* region = dynamic_cast<const SavedState::EdgeTableRegionType*> (coverage.get());
    jassert (region != nullptr || coverage == nullptr);
    if (region == nullptr)
        return;

    const juce::Image::BitmapData pixels (state.image, juce::Image::BitmapData::readWrite);
    if (format == juce::Image::RGB)
        fillEdgeTable<juce::PixelRGB> (state, fill, region->edgeTable, pixels);
    else
        fillEdgeTable<juce::PixelARGB> (state, fill, region->edgeTable, pixels);
}

void FastFillRenderer::fillUnder (const juce::RectangleList<int>& rects, const juce::Path& path,
                                  const juce::AffineTransform& t, const juce::FillType& fill)
{
    if (scratch.coverage.build (rects.getBounds(), path, stack->transform.getTransformWith (t), coverageWanted (fill)))
        fillCoverage (rects, fill);
}

// Fills what the table was last built to cover, under a clip of the rectangles.
void FastFillRenderer::fillCoverage (const juce::RectangleList<int>& rects, const juce::FillType& fill)
{
    const auto& state = *stack;
    const ClippedCoverage coverage { scratch.coverage, rects };
    const juce::Image::BitmapData pixels (state.image, juce::Image::BitmapData::readWrite);
    if (state.image.getFormat() == juce::Image::RGB)
        fillEdgeTable<juce::PixelRGB> (state, fill, coverage, pixels);
    else
        fillEdgeTable<juce::PixelARGB> (state, fill, coverage, pixels);
}

bool FastFillRenderer::fillEllipseWithin (juce::Rectangle<float> area, juce::Colour colour,
                                          std::span<const juce::Rectangle<int>> clips)
{
    auto& state = *stack;
    if (state.clip == nullptr)
        return true;

    const auto* list = clipList (state);
    if (list == nullptr || state.transform.isRotated || ! fillsFast (state.image.getFormat()))
        return false;

    // The clip each reduction would leave, in storage kept between fills.
    scratch.confinedClip.clear();
    for (const auto& r : *list)
        scratch.confinedClip.addWithoutMerging (r);
    for (const auto& r : clips)
        if (! scratch.confinedClip.clipTo (state.transform.isOnlyTranslated ? state.transform.translated (r)
                                                                            : state.transform.transformed (r)))
            return true;
    if (scratch.confinedClip.getNumRectangles() > maxClipRectangles)
        return false;

    const juce::FillType fill (colour);
    if (scratch.coverage.buildEllipse (scratch.confinedClip.getBounds(), area, state.transform.getTransformWith ({}), coverageWanted (fill)))
        fillCoverage (scratch.confinedClip, fill);
    return true;
}
