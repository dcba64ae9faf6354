#include "unit/DirectFill.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define KELVARO_DIRECT_FILL_SSE2 1
#else
 #define KELVARO_DIRECT_FILL_SSE2 0
#endif

namespace
{
// Blends a run of pixels with src as PixelType::blend (src) does each one:
// every byte becomes min (255, s + d·(256 − α) / 256, rounded down), where s
// is src's byte for that channel and α its alpha.
template <class PixelType>
void blendRun (PixelType* dest, juce::PixelARGB src, int width) noexcept
{
   #if KELVARO_DIRECT_FILL_SSE2
    constexpr int bytesPerPixel = (int) sizeof (PixelType);
    constexpr int chunk = 16;
    const int bytes = width * bytesPerPixel;

    if (bytes >= chunk)
    {
        // The source's bytes as they lie over a run: the chunk at byte 16·j
        // of the run starts at channel (16·j) mod bytesPerPixel.
        PixelType s;
        s.set (src);
        juce::uint8 channels[bytesPerPixel];
        std::memcpy (channels, &s, (size_t) bytesPerPixel);

        alignas (16) juce::uint8 patterns[bytesPerPixel][chunk];
        for (int phase = 0; phase < bytesPerPixel; ++phase)
            for (int i = 0; i < chunk; ++i)
                patterns[phase][i] = channels[(phase * chunk + i) % bytesPerPixel];

        const auto zero = _mm_setzero_si128();
        const auto keep = _mm_set1_epi16 ((short) (0x100 - src.getAlpha()));
        auto* d = reinterpret_cast<juce::uint8*> (dest);
        int done = 0;
        for (int phase = 0; done + chunk <= bytes; done += chunk, phase = (phase + 1) % bytesPerPixel)
        {
            const auto v = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + done));
            const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (v, zero), keep), 8);
            const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (v, zero), keep), 8);
            const auto blended = _mm_adds_epu8 (_mm_packus_epi16 (lo, hi),
                                                _mm_load_si128 (reinterpret_cast<const __m128i*> (patterns[phase])));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + done), blended);
        }

        // The chunks end on a whole pixel only every bytesPerPixel chunks.
        const int pixelsDone = done / bytesPerPixel;
        const int partBytes = done - pixelsDone * bytesPerPixel;
        int first = pixelsDone;
        if (partBytes != 0)
        {
            // The last chunk blended this pixel's first bytes; the rest go
            // byte by byte by the same rule.
            auto* p = d + pixelsDone * bytesPerPixel;
            for (int i = partBytes; i < bytesPerPixel; ++i)
                p[i] = (juce::uint8) std::min (255, channels[i] + ((p[i] * (0x100 - src.getAlpha())) >> 8));
            first = pixelsDone + 1;
        }
        for (int i = first; i < width; ++i)
            dest[i].blend (src);
        return;
    }
   #endif

    for (int i = 0; i < width; ++i)
        dest[i].blend (src);
}

// An edge-table callback that does what the renderer's solid-colour filler
// does, with runs blended by blendRun.
template <class PixelType>
class SolidRuns
{
public:
    SolidRuns (const juce::Image::BitmapData& d, juce::PixelARGB c) : data (d), colour (c) {}

    void setEdgeTableYPos (int y) noexcept { line = data.getLinePointer (y); }

    void handleEdgeTablePixel (int x, int alphaLevel) const noexcept { pixel (x)->blend (colour, (juce::uint32) alphaLevel); }
    void handleEdgeTablePixelFull (int x) const noexcept { pixel (x)->blend (colour); }

    void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
    {
        auto c = colour;
        c.multiplyAlpha (alphaLevel);
        fillRun (x, width, c);
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept { fillRun (x, width, colour); }

private:
    const juce::Image::BitmapData& data;
    juce::PixelARGB colour;
    juce::uint8* line = nullptr;

    PixelType* pixel (int x) const noexcept { return reinterpret_cast<PixelType*> (line + x * data.pixelStride); }

    void fillRun (int x, int width, juce::PixelARGB c) const noexcept
    {
        auto* dest = pixel (x);
        if (c.getAlpha() >= 0xff)
            for (int i = 0; i < width; ++i)
                dest[i].set (c);
        else
            blendRun (dest, c, width);
    }
};
} // namespace

DirectFill::DirectFill (juce::Image& image, juce::AffineTransform transform)
    : pixels (image, juce::Image::BitmapData::readWrite), toPixels (transform)
{
    jassert (image.getFormat() == juce::Image::RGB || image.getFormat() == juce::Image::ARGB);
}

void DirectFill::fillEllipse (juce::Rectangle<float> area, juce::Colour colour)
{
    juce::Path path;
    path.addEllipse (area);

    // Bounds a pixel wider than the shape leave its coverage as it is.
    const auto bounds = path.getBoundsTransformed (toPixels).getSmallestIntegerContainer().expanded (1)
                            .getIntersection ({ pixels.width, pixels.height });
    if (bounds.isEmpty())
        return;

    const juce::EdgeTable coverage (bounds, path, toPixels);
    const auto argb = colour.getPixelARGB();
    if (pixels.pixelFormat == juce::Image::RGB && pixels.pixelStride == (int) sizeof (juce::PixelRGB))
    {
        SolidRuns<juce::PixelRGB> runs (pixels, argb);
        coverage.iterate (runs);
    }
    else if (pixels.pixelFormat == juce::Image::ARGB && pixels.pixelStride == (int) sizeof (juce::PixelARGB))
    {
        SolidRuns<juce::PixelARGB> runs (pixels, argb);
        coverage.iterate (runs);
    }
    else
    {
        jassertfalse;
    }
}

juce::AffineTransform rendererTransformFor (float scale, juce::Point<float> offset)
{
    const auto scaling = juce::AffineTransform::scale (scale);
    const auto shift = juce::AffineTransform::translation (offset);
    if (scaling.isOnlyTranslation())
    {
        // Kept as whole pixels when the fraction in 1/256 of a pixel, taken
        // as a two's complement integer, has none of bits 3 to 7 set.
        const auto tx = (int) (offset.x * 256.0f), ty = (int) (offset.y * 256.0f);
        if (((tx | ty) & 0xf8) == 0)
            return juce::AffineTransform::translation ((float) (tx >> 8), (float) (ty >> 8));
        return shift;
    }
    return shift.followedBy (scaling);
}
