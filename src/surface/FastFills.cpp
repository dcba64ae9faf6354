#include "surface/FastFills.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define KELVARO_FAST_FILLS_SSE2 1
#else
 #define KELVARO_FAST_FILLS_SSE2 0
#endif

namespace
{
// Blends runs of pixels with a colour as PixelType::blend (src) does each one:
// every byte becomes min (255, s + d·(256 − α) / 256, rounded down), where s
// is src's byte for that channel and α its alpha. Keeps the colour's bytes
// laid out for sixteen-byte chunks until the colour changes.
template <class PixelType>
class RunBlender
{
public:
    void blend (PixelType* dest, juce::PixelARGB src, int width) noexcept
    {
       #if KELVARO_FAST_FILLS_SSE2
        if (width * bytesPerPixel >= chunk)
        {
            layOut (src);
            blendChunks (dest, src, width);
            return;
        }
       #endif
        for (int i = 0; i < width; ++i)
            dest[i].blend (src);
    }

private:
    static constexpr int bytesPerPixel = (int) sizeof (PixelType);
    static constexpr int chunk = 16;

    juce::PixelARGB laidOut;
    bool hasLayout = false;
    juce::uint8 channels[sizeof (PixelType)] {};
    // The colour's bytes repeated over bytesPerPixel chunks: the chunk at
    // byte 16·j of a run is the one at (j mod bytesPerPixel)·16 here.
    alignas (16) juce::uint8 pattern[sizeof (PixelType) * (size_t) chunk] {};

    void layOut (juce::PixelARGB src) noexcept
    {
        if (hasLayout && laidOut.getNativeARGB() == src.getNativeARGB())
            return;
        PixelType s;
        s.set (src);
        std::memcpy (channels, &s, sizeof (PixelType));
        for (size_t i = 0, c = 0; i < sizeof (pattern); ++i, c = (c + 1 == sizeof (PixelType) ? 0 : c + 1))
            pattern[i] = channels[c];
        laidOut = src;
        hasLayout = true;
    }

   #if KELVARO_FAST_FILLS_SSE2
    void blendChunks (PixelType* dest, juce::PixelARGB src, int width) const noexcept
    {
        const int keepLevel = 0x100 - src.getAlpha();
        const auto zero = _mm_setzero_si128();
        const auto keep = _mm_set1_epi16 ((short) keepLevel);
        const int bytes = width * bytesPerPixel;
        auto* d = reinterpret_cast<juce::uint8*> (dest);
        const auto* patternEnd = pattern + sizeof (pattern);
        const auto* p = pattern;
        int done = 0;
        if (keepLevel == 0xff)
        {
            // The faintest colour, most of the plume: d·255 / 256 rounded down
            // is d − 1 for every byte but 0, which stays 0.
            const auto one = _mm_set1_epi8 (1);
            for (; done + chunk <= bytes; done += chunk)
            {
                const auto v = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + done));
                const auto blended = _mm_adds_epu8 (_mm_subs_epu8 (v, one), _mm_load_si128 (reinterpret_cast<const __m128i*> (p)));
                _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + done), blended);
                p = (p + chunk == patternEnd) ? pattern : p + chunk;
            }
        }
        for (; done + chunk <= bytes; done += chunk)
        {
            const auto v = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + done));
            const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (v, zero), keep), 8);
            const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (v, zero), keep), 8);
            const auto blended = _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), _mm_load_si128 (reinterpret_cast<const __m128i*> (p)));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + done), blended);
            p = (p + chunk == patternEnd) ? pattern : p + chunk;
        }

        // The chunks end on a whole pixel only every bytesPerPixel chunks:
        // the last one may have blended the first bytes of a pixel, whose
        // other bytes then go one by one by the same rule.
        const int pixelsDone = done / bytesPerPixel;
        int first = pixelsDone;
        if (const int partBytes = done - pixelsDone * bytesPerPixel; partBytes != 0)
        {
            auto* pixel = d + pixelsDone * bytesPerPixel;
            for (int i = partBytes; i < bytesPerPixel; ++i)
                pixel[i] = (juce::uint8) std::min (255, channels[i] + ((pixel[i] * keepLevel) >> 8));
            first = pixelsDone + 1;
        }
        for (int i = first; i < width; ++i)
            dest[i].blend (src);
    }
   #endif
};

// An edge-table callback that does what the renderer's solid-colour filler
// does, with runs blended by a RunBlender.
template <class PixelType>
class SolidRuns
{
public:
    SolidRuns (const juce::Image::BitmapData& d, juce::PixelARGB c)
        : data (d), colour (c), leastVisibleCoverage (leastCoverageShowing (c.getAlpha()))
    {
    }

    void setEdgeTableYPos (int y) noexcept { line = data.getLinePointer (y); }

    // A faint colour scaled by a partial coverage can come to nothing, and
    // blending nothing leaves every byte as it was: those pixels are skipped.
    // Most of the plume's puffs are that faint.
    void handleEdgeTablePixel (int x, int alphaLevel) const noexcept
    {
        if (alphaLevel >= leastVisibleCoverage)
            pixel (x)->blend (colour, (juce::uint32) alphaLevel);
    }

    void handleEdgeTablePixelFull (int x) const noexcept { pixel (x)->blend (colour); }

    void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
    {
        if (alphaLevel < leastVisibleCoverage)
            return;
        auto c = colour;
        c.multiplyAlpha (alphaLevel);
        fillRun (pixel (x), width, c);
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept { fillRun (pixel (x), width, colour); }

private:
    const juce::Image::BitmapData& data;
    juce::PixelARGB colour;
    int leastVisibleCoverage;
    juce::uint8* line = nullptr;

    mutable RunBlender<PixelType> blender;

    // The least coverage c for which multiplyAlpha (c) leaves an alpha above
    // zero: alpha · (c + 1) / 256 ≥ 1. The premultiplied components are no
    // larger than alpha, so below it the scaled colour is all zeros.
    static int leastCoverageShowing (int alpha) noexcept
    {
        return alpha == 0 ? 256 : (256 + alpha - 1) / alpha - 1;
    }

    PixelType* pixel (int x) const noexcept { return reinterpret_cast<PixelType*> (line + x * data.pixelStride); }

    void fillRun (PixelType* dest, int width, juce::PixelARGB c) const noexcept
    {
        if (c.getAlpha() >= 0xff)
            for (int i = 0; i < width; ++i)
                dest[i].set (c);
        else
            blender.blend (dest, c, width);
    }
};

// What blend (src, extraAlpha) blends: src with every component scaled by extraAlpha / 256.
juce::PixelARGB scaledBy (juce::PixelARGB src, int extraAlpha) noexcept
{
    const auto scale = [extraAlpha] (juce::uint8 c) { return (juce::uint8) ((extraAlpha * c) >> 8); };
    return { scale (src.getAlpha()), scale (src.getRed()), scale (src.getGreen()), scale (src.getBlue()) };
}

// An edge-table callback that does what the renderer's linear-gradient filler
// does; where the gradient is vertical, each line is one colour and its runs
// are blended by a RunBlender.
template <class PixelType>
class GradientRuns
{
public:
    using Linear = juce::RenderingHelpers::GradientPixelIterators::Linear;

    GradientRuns (const juce::Image::BitmapData& d, const juce::ColourGradient& g, const juce::AffineTransform& t,
                  const juce::PixelARGB* lookupTable, int numEntries)
        : data (d), gradient (g, t, lookupTable, numEntries - 1)
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        line = data.getLinePointer (y);
        gradient.setY (y);
    }

    void handleEdgeTablePixel (int x, int alphaLevel) const noexcept { pixel (x)->blend (gradient.getPixel (x), (juce::uint32) alphaLevel); }
    void handleEdgeTablePixelFull (int x) const noexcept { pixel (x)->blend (gradient.getPixel (x)); }

    void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
    {
        auto* dest = pixel (x);
        if (gradient.vertical)
            blender.blend (dest, alphaLevel < 0xff ? scaledBy (gradient.linePix, alphaLevel) : gradient.linePix, width);
        else if (alphaLevel < 0xff)
            for (int i = 0; i < width; ++i)
                dest[i].blend (gradient.getPixel (x + i), (juce::uint32) alphaLevel);
        else
            for (int i = 0; i < width; ++i)
                dest[i].blend (gradient.getPixel (x + i));
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept
    {
        auto* dest = pixel (x);
        if (gradient.vertical)
            blender.blend (dest, gradient.linePix, width);
        else
            for (int i = 0; i < width; ++i)
                dest[i].blend (gradient.getPixel (x + i));
    }

private:
    const juce::Image::BitmapData& data;
    Linear gradient;
    juce::uint8* line = nullptr;
    mutable RunBlender<PixelType> blender;

    PixelType* pixel (int x) const noexcept { return reinterpret_cast<PixelType*> (line + x * data.pixelStride); }
};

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

// Passes on only what falls within a list of rectangles: what clipping an
// edge table built over the list's bounds to the list leaves. The stock
// renderer cuts each line at the rectangles' edges, which are whole pixels,
// so every pixel within keeps its coverage and every pixel outside loses it.
// More rectangles than this and the stock renderer's clipping is used.
constexpr int maxClipRectangles = 16;

template <class Callback>
class KeepWithin
{
public:

    KeepWithin (Callback& c, const juce::RectangleList<int>& r) : callback (c), rects (r) {}

    void setEdgeTableYPos (int y)
    {
        // The rectangles' spans on this line, in order, overlaps joined.
        numSpans = 0;
        for (const auto& r : rects)
            if (y >= r.getY() && y < r.getBottom())
            {
                int i = numSpans++;
                for (; i > 0 && spans[(size_t) i - 1].first > r.getX(); --i)
                    spans[(size_t) i] = spans[(size_t) i - 1];
                spans[(size_t) i] = { r.getX(), r.getRight() };
            }
        int joined = 0;
        for (int i = 0; i < numSpans; ++i)
        {
            if (joined > 0 && spans[(size_t) i].first <= spans[(size_t) joined - 1].second)
                spans[(size_t) joined - 1].second = std::max (spans[(size_t) joined - 1].second, spans[(size_t) i].second);
            else
                spans[(size_t) joined++] = spans[(size_t) i];
        }
        numSpans = joined;
        callback.setEdgeTableYPos (y);
    }

    void handleEdgeTablePixel (int x, int level)
    {
        if (inside (x))
            callback.handleEdgeTablePixel (x, level);
    }

    void handleEdgeTablePixelFull (int x)
    {
        if (inside (x))
            callback.handleEdgeTablePixelFull (x);
    }

    void handleEdgeTableLine (int x, int width, int level)
    {
        for (int i = 0; i < numSpans; ++i)
            if (const auto [from, to] = within (i, x, width); to > from)
                callback.handleEdgeTableLine (from, to - from, level);
    }

    void handleEdgeTableLineFull (int x, int width)
    {
        for (int i = 0; i < numSpans; ++i)
            if (const auto [from, to] = within (i, x, width); to > from)
                callback.handleEdgeTableLineFull (from, to - from);
    }

private:
    Callback& callback;
    const juce::RectangleList<int>& rects;
    std::array<std::pair<int, int>, maxClipRectangles> spans;
    int numSpans = 0;

    bool inside (int x) const noexcept
    {
        for (int i = 0; i < numSpans; ++i)
            if (x >= spans[(size_t) i].first && x < spans[(size_t) i].second)
                return true;
        return false;
    }

    std::pair<int, int> within (int i, int x, int width) const noexcept
    {
        return { std::max (x, spans[(size_t) i].first), std::min (x + width, spans[(size_t) i].second) };
    }
};

// A reusable table under the state's clip, when the clip is a short list of
// rectangles (one, or a few after parts hidden by opaque shapes were cut out).
struct ClippedCoverage
{
    const ReusableEdgeTable& table;
    const juce::RectangleList<int>& rects;

    template <class Callback>
    void iterate (Callback& callback) const
    {
        if (rects.getNumRectangles() == 1)
        {
            table.iterate (callback);
            return;
        }
        KeepWithin<Callback> kept (callback, rects);
        table.iterate (kept);
    }
};

const juce::RectangleList<int>* clipRectangles (const SavedState& state)
{
    const auto* list = dynamic_cast<const SavedState::RectangleListRegionType*> (state.clip.get());
    if (list == nullptr || list->clip.getNumRectangles() > maxClipRectangles)
        return nullptr;
    return &list->clip;
}

template <class PixelType, class Coverage>
void fillEdgeTable (SavedState& state, const Coverage& coverage, const juce::Image::BitmapData& pixels)
{
    const auto& fill = state.fillType;
    if (fill.isColour())
    {
        SolidRuns<PixelType> runs (pixels, fill.colour.getPixelARGB());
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
    GradientRuns<PixelType> runs (pixels, gradient, transform, lookupTable, numEntries);
    coverage.iterate (runs);
}
} // namespace

FastFillRenderer::FastFillRenderer (const juce::Image& imageToRenderOnto, StrokeCache* strokes)
    : juce::LowLevelGraphicsSoftwareRenderer (imageToRenderOnto), strokeCache (strokes)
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
        || fill.colour.getAlpha() != 0xff || (format != juce::Image::RGB && format != juce::Image::ARGB))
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
    shapePath.clear();
    shapePath.addEllipse (area);
    fillPath (shapePath, {});
}

void FastFillRenderer::fillRoundedRectangle (const juce::Rectangle<float>& r, float cornerSize)
{
    shapePath.clear();
    shapePath.addRoundedRectangle (r, cornerSize);
    fillPath (shapePath, {});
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
    const bool handled = (fill.isColour() || (fill.isGradient() && ! fill.gradient->isRadial))
                         && (format == juce::Image::RGB || format == juce::Image::ARGB);
    if (! handled)
    {
        juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, t);
        return;
    }

    if (const auto* rects = clipRectangles (state))
    {
        const auto transform = state.transform.getTransformWith (t);
        const auto clipBounds = state.clip->getClipBounds();
        if (! path.getBoundsTransformed (transform).getSmallestIntegerContainer().intersects (clipBounds))
            return;

        shapeCoverage.build (clipBounds, path, transform);
        const ClippedCoverage coverage { shapeCoverage, *rects };
        const juce::Image::BitmapData pixels (state.image, juce::Image::BitmapData::readWrite);
        if (format == juce::Image::RGB)
            fillEdgeTable<juce::PixelRGB> (state, coverage, pixels);
        else
            fillEdgeTable<juce::PixelARGB> (state, coverage, pixels);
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
        fillEdgeTable<juce::PixelRGB> (state, region->edgeTable, pixels);
    else
        fillEdgeTable<juce::PixelARGB> (state, region->edgeTable, pixels);
}
