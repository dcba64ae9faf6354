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
    // The colour's bytes repeated over bytesPerPixel chunks: the chunk at
    // byte 16·j of a run is the one at (j mod bytesPerPixel)·16 here, and
    // the chunk at any byte b the one at b mod bytesPerPixel.
    alignas (16) juce::uint8 pattern[sizeof (PixelType) * (size_t) chunk] {};

    void layOut (juce::PixelARGB src) noexcept
    {
        if (hasLayout && laidOut.getNativeARGB() == src.getNativeARGB())
            return;
        PixelType s;
        s.set (src);
        juce::uint8 channels[sizeof (PixelType)];
        std::memcpy (channels, &s, sizeof (PixelType));
        for (size_t i = 0, c = 0; i < sizeof (pattern); ++i, c = (c + 1 == sizeof (PixelType) ? 0 : c + 1))
            pattern[i] = channels[c];
        laidOut = src;
        hasLayout = true;
    }

   #if KELVARO_FAST_FILLS_SSE2
    void blendChunks (PixelType* dest, juce::PixelARGB src, int width) const noexcept
    {
        auto* d = reinterpret_cast<juce::uint8*> (dest);
        const int bytes = width * bytesPerPixel;
        const int keepLevel = 0x100 - src.getAlpha();
        if (keepLevel == 0xff)
        {
            // The faintest colour, most of the plume: d·255 / 256 rounded down
            // is d − 1 for every byte but 0, which stays 0.
            const auto one = _mm_set1_epi8 (1);
            blendBytes (d, bytes, [one] (__m128i v, __m128i s) { return _mm_adds_epu8 (_mm_subs_epu8 (v, one), s); });
            return;
        }
        const auto zero = _mm_setzero_si128();
        const auto keep = _mm_set1_epi16 ((short) keepLevel);
        blendBytes (d, bytes, [zero, keep] (__m128i v, __m128i s)
        {
            const auto lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (v, zero), keep), 8);
            const auto hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (v, zero), keep), 8);
            return _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), s);
        });
    }

    // Blends a run of at least one chunk sixteen bytes at a time. The last
    // chunk ends with the run and shares its first bytes with the chunk
    // before, which keep what that one made of them.
    template <class BlendChunk>
    void blendBytes (juce::uint8* d, int bytes, BlendChunk&& blendChunk) const noexcept
    {
        const auto* patternEnd = pattern + sizeof (pattern);
        const auto* p = pattern;
        int done = 0;
        for (; done + chunk <= bytes; done += chunk)
        {
            const auto v = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + done));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + done), blendChunk (v, _mm_load_si128 (reinterpret_cast<const __m128i*> (p))));
            p = (p + chunk == patternEnd) ? pattern : p + chunk;
        }
        if (done == bytes)
            return;

        const int start = bytes - chunk;
        const auto v = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (d + start));
        const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (pattern + start % bytesPerPixel));
        const auto fresh = _mm_cmpgt_epi8 (_mm_setr_epi8 (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                           _mm_set1_epi8 ((char) (done - start - 1)));
        const auto blended = _mm_or_si128 (_mm_and_si128 (fresh, blendChunk (v, s)), _mm_andnot_si128 (fresh, v));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (d + start), blended);
    }
   #endif
};
} // namespace fastfills
