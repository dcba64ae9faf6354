#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define KELVARO_FAST_FILLS_SSE2 1
#else
 #define KELVARO_FAST_FILLS_SSE2 0
#endif

namespace fastfills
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
} // namespace fastfills
