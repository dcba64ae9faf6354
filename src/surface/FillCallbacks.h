#pragma once

// Edge-table callbacks that fill as the software renderer's own fillers do,
// pixel for pixel, with runs of pixels blended by a RunBlender.

#include "surface/RunBlender.h"

namespace fastfills
{
// The line of the image a callback is filling, and its pixels.
template <class PixelType>
class DestinationLine
{
public:
    explicit DestinationLine (const juce::Image::BitmapData& d) : data (d) {}

    void setEdgeTableYPos (int y) noexcept { line = data.getLinePointer (y); }

protected:
    PixelType* pixel (int x) const noexcept { return reinterpret_cast<PixelType*> (line + x * data.pixelStride); }

private:
    const juce::Image::BitmapData& data;
    juce::uint8* line = nullptr;
};

// The least coverage c for which multiplyAlpha (c) leaves an alpha above
// zero: alpha · (c + 1) / 256 ≥ 1. The premultiplied components are no
// larger than alpha, so below it the scaled colour is all zeros.
inline int leastCoverageShowing (int alpha) noexcept
{
    return alpha == 0 ? 256 : (256 + alpha - 1) / alpha - 1;
}

// The faintest colours change only the pixels a shape covers fully.
inline bool showsOnlyAtFullCoverage (juce::PixelARGB colour) noexcept
{
    return leastCoverageShowing (colour.getAlpha()) >= 255;
}

// An edge-table callback that does what the renderer's solid-colour filler
// does, with runs blended by a RunBlender.
template <class PixelType>
class SolidRuns : public DestinationLine<PixelType>
{
public:
    SolidRuns (const juce::Image::BitmapData& d, juce::PixelARGB c)
        : SolidRuns::DestinationLine (d), colour (c), leastVisibleCoverage (leastCoverageShowing (c.getAlpha()))
    {
    }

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
    using SolidRuns::DestinationLine::pixel;

    juce::PixelARGB colour;
    int leastVisibleCoverage;
    mutable RunBlender<PixelType> blender;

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
inline juce::PixelARGB scaledBy (juce::PixelARGB src, int extraAlpha) noexcept
{
    const auto scale = [extraAlpha] (juce::uint8 c) { return (juce::uint8) ((extraAlpha * c) >> 8); };
    return { scale (src.getAlpha()), scale (src.getRed()), scale (src.getGreen()), scale (src.getBlue()) };
}

// What both gradient callbacks share: the line being filled, the gradient's
// pixel iterator on it, and single pixels blended as the renderer blends them.
template <class PixelType, class Iterator>
class GradientPixels : public DestinationLine<PixelType>
{
public:
    GradientPixels (const juce::Image::BitmapData& d, const juce::ColourGradient& g, const juce::AffineTransform& t,
                    const juce::PixelARGB* lookupTable, int numEntries)
        : GradientPixels::DestinationLine (d), gradient (g, t, lookupTable, numEntries - 1)
    {
    }

    void setEdgeTableYPos (int y) noexcept
    {
        GradientPixels::DestinationLine::setEdgeTableYPos (y);
        gradient.setY (y);
    }

    void handleEdgeTablePixel (int x, int alphaLevel) const noexcept { this->pixel (x)->blend (gradient.getPixel (x), (juce::uint32) alphaLevel); }
    void handleEdgeTablePixelFull (int x) const noexcept { this->pixel (x)->blend (gradient.getPixel (x)); }

protected:
    Iterator gradient;
};

// An edge-table callback that does what the renderer's linear-gradient filler
// does; where the gradient is vertical, each line is one colour and its runs
// are blended by a RunBlender.
template <class PixelType>
class GradientRuns : public GradientPixels<PixelType, juce::RenderingHelpers::GradientPixelIterators::Linear>
{
public:
    using GradientRuns::GradientPixels::GradientPixels;

    void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
    {
        auto* dest = this->pixel (x);
        const auto& g = this->gradient;
        if (g.vertical)
            blender.blend (dest, alphaLevel < 0xff ? scaledBy (g.linePix, alphaLevel) : g.linePix, width);
        else if (alphaLevel < 0xff)
            for (int i = 0; i < width; ++i)
                dest[i].blend (g.getPixel (x + i), (juce::uint32) alphaLevel);
        else
            for (int i = 0; i < width; ++i)
                dest[i].blend (g.getPixel (x + i));
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept
    {
        auto* dest = this->pixel (x);
        const auto& g = this->gradient;
        if (g.vertical)
            blender.blend (dest, g.linePix, width);
        else
            for (int i = 0; i < width; ++i)
                dest[i].blend (g.getPixel (x + i));
    }

private:
    mutable RunBlender<PixelType> blender;
};

// An edge-table callback that does what the renderer's radial-gradient filler
// does where the gradient is not transformed (JUCE's Radial pixel iterator),
// with the square roots of a run's distances taken two at a time. Every step
// is the iterator's own in the same order and precision: (x − x1)² + dy² in
// doubles, a correctly rounded square root, and rounding half to even as
// roundToInt does.
template <class PixelType>
class RadialRuns : public GradientPixels<PixelType, juce::RenderingHelpers::GradientPixelIterators::Radial>
{
public:
    RadialRuns (const juce::Image::BitmapData& d, const juce::ColourGradient& g, const juce::PixelARGB* lookupTable, int numEntries)
        : RadialRuns::GradientPixels (d, g, {}, lookupTable, numEntries)
    {
    }

    void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
    {
        if (alphaLevel >= 0xff)
            handleEdgeTableLineFull (x, width);
        else
            forEachColour (x, width, [alphaLevel] (PixelType& p, juce::PixelARGB c) { p.blend (c, (juce::uint32) alphaLevel); });
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept
    {
        forEachColour (x, width, [] (PixelType& p, juce::PixelARGB c) { p.blend (c); });
    }

private:
    template <class Blend>
    void forEachColour (int x, int width, Blend&& blend) const noexcept
    {
        auto* dest = this->pixel (x);
        const auto& g = this->gradient;
        int i = 0;
       #if KELVARO_FAST_FILLS_SSE2
        const auto x1 = _mm_set1_pd (g.gx1), dy = _mm_set1_pd (g.dy);
        const auto maxDist = _mm_set1_pd (g.maxDist), invScale = _mm_set1_pd (g.invScale);
        for (; i + 2 <= width; i += 2)
        {
            auto d = _mm_sub_pd (_mm_set_pd ((double) (x + i + 1), (double) (x + i)), x1);
            d = _mm_add_pd (_mm_mul_pd (d, d), dy);
            const int outside = _mm_movemask_pd (_mm_cmpge_pd (d, maxDist));
            const auto entries = _mm_cvtpd_epi32 (_mm_mul_pd (_mm_sqrt_pd (d), invScale));
            const int first = (outside & 1) != 0 ? g.numEntries : _mm_cvtsi128_si32 (entries);
            const int second = (outside & 2) != 0 ? g.numEntries : _mm_cvtsi128_si32 (_mm_srli_si128 (entries, 4));
            blend (dest[i], g.lookupTable[first]);
            blend (dest[i + 1], g.lookupTable[second]);
        }
       #endif
        for (; i < width; ++i)
            blend (dest[i], g.getPixel (x + i));
    }
};
} // namespace fastfills
