#include "engine/BlockLoops.h"
#include "engine/Kernels.h"

#include <cmath>

namespace kelvaro::loops
{
#if KELVARO_SSE2
namespace
{
using kernels::Biquad;
using kernels::Drive;
using lanes::Lanes4;

// Left in lanes 0 and 2, right in lanes 1 and 3. The upper pair is scratch:
// it runs the same filters on whatever the transposes leave there, and is
// never stored.
Biquad<Lanes4> load (const Stage& l, const Stage& r) noexcept
{
    return { Lanes4::pair (l.c[0], r.c[0]), Lanes4::pair (l.c[1], r.c[1]), Lanes4::pair (l.c[2], r.c[2]),
             Lanes4::pair (l.c[3], r.c[3]), Lanes4::pair (l.c[4], r.c[4]),
             Lanes4::pair (l.s[0], r.s[0]), Lanes4::pair (l.s[1], r.s[1]) };
}

void store (const Biquad<Lanes4>& b, Stage& l, Stage& r) noexcept
{
    l.s[0] = b.s0.lane (0);
    l.s[1] = b.s1.lane (0);
    r.s[0] = b.s0.lane (1);
    r.s[1] = b.s1.lane (1);
}

// Runs four stereo frames through `frame` (one frame per call, left and right
// in lanes 0 and 1): four samples of each channel in, four of each out.
template <typename Frame>
void fourFrames (Lanes4& left, Lanes4& right, Frame&& frame) noexcept
{
    const __m128 lo = _mm_unpacklo_ps (left.v, right.v); // l0 r0 l1 r1
    const __m128 hi = _mm_unpackhi_ps (left.v, right.v); // l2 r2 l3 r3
    const Lanes4 y0 = frame (Lanes4 { lo });
    const Lanes4 y1 = frame (Lanes4 { _mm_movehl_ps (lo, lo) });
    const Lanes4 y2 = frame (Lanes4 { hi });
    const Lanes4 y3 = frame (Lanes4 { _mm_movehl_ps (hi, hi) });
    const __m128 outLo = _mm_movelh_ps (y0.v, y1.v);
    const __m128 outHi = _mm_movelh_ps (y2.v, y3.v);
    left.v = _mm_shuffle_ps (outLo, outHi, _MM_SHUFFLE (2, 0, 2, 0));
    right.v = _mm_shuffle_ps (outLo, outHi, _MM_SHUFFLE (3, 1, 3, 1));
}

// The whole block, four frames at a time then frame by frame. `in` and `out`
// work on four samples of one channel; `frame` on one stereo frame.
template <typename In, typename Frame, typename Out>
void stereoBlock (float* l, float* r, int numSamples, In&& in, Frame&& frame, Out&& out, bool finite[2]) noexcept
{
    Lanes4 accLeft = Lanes4::broadcast (0.0f), accRight = accLeft, accTail = accLeft;

    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        Lanes4 left = in (Lanes4::load (l + i));
        Lanes4 right = in (Lanes4::load (r + i));
        fourFrames (left, right, frame);
        left = out (left);
        right = out (right);
        left.store (l + i);
        right.store (r + i);
        kernels::probe (accLeft, left);
        kernels::probe (accRight, right);
    }
    for (; i < numSamples; ++i)
    {
        const Lanes4 y = out (frame (in (Lanes4::pair (l[i], r[i]))));
        l[i] = y.lane (0);
        r[i] = y.lane (1);
        kernels::probe (accTail, y);
    }

    finite[0] = std::isfinite (accLeft.lane (0) + accLeft.lane (1) + accLeft.lane (2) + accLeft.lane (3) + accTail.lane (0));
    finite[1] = std::isfinite (accRight.lane (0) + accRight.lane (1) + accRight.lane (2) + accRight.lane (3) + accTail.lane (1));
}

template <bool saturating>
void equaliser (float* l, float* r, int numSamples, Stage* ls, Stage* rs, const EqualiserSettings& settings, bool finite[2]) noexcept
{
    auto b0 = load (ls[0], rs[0]), b1 = load (ls[1], rs[1]), b2 = load (ls[2], rs[2]);
    auto b3 = load (ls[3], rs[3]), b4 = load (ls[4], rs[4]);
    const Drive<Lanes4> inDrive (settings.inputDrive), outDrive (settings.outputDrive);

    stereoBlock (
        l, r, numSamples,
        [&] (Lanes4 x) { return saturating ? kernels::saturate (x, inDrive) : x; },
        [&] (Lanes4 x) { return b4.step (b3.step (b2.step (b1.step (b0.step (x))))); },
        [&] (Lanes4 y) { return saturating ? kernels::saturateOutput (y, outDrive) : y; },
        finite);

    store (b0, ls[0], rs[0]);
    store (b1, ls[1], rs[1]);
    store (b2, ls[2], rs[2]);
    store (b3, ls[3], rs[3]);
    store (b4, ls[4], rs[4]);
}

template <bool saturating>
void spark (float* l, float* r, int numSamples, SparkChannel& lc, SparkChannel& rc, const SparkSettings& settings, bool finite[2]) noexcept
{
    auto duct = load (lc.duct, rc.duct);
    auto highPass = load (lc.highPass, rc.highPass);
    kernels::SparkEnvelope<Lanes4> env { Lanes4::pair (lc.envelope, rc.envelope), Lanes4::broadcast (settings.attack),
                                         Lanes4::broadcast (1.0f - settings.attack), Lanes4::broadcast (settings.release),
                                         Lanes4::broadcast (settings.gain) };
    const Drive<Lanes4> drive (settings.drive);

    stereoBlock (
        l, r, numSamples,
        [] (Lanes4 x) { return x; },
        [&] (Lanes4 x)
        {
            const Lanes4 d = duct.step (x);
            return env.step (d, highPass.step (d));
        },
        [&] (Lanes4 y) { return saturating ? kernels::saturate (y, drive) : y; },
        finite);

    store (duct, lc.duct, rc.duct);
    store (highPass, lc.highPass, rc.highPass);
    lc.envelope = env.e.lane (0);
    rc.envelope = env.e.lane (1);
}
} // namespace

void equaliserStereo (float* l, float* r, int numSamples, Stage* ls, Stage* rs, const EqualiserSettings& settings, bool finite[2]) noexcept
{
    if (settings.saturating)
        equaliser<true> (l, r, numSamples, ls, rs, settings, finite);
    else
        equaliser<false> (l, r, numSamples, ls, rs, settings, finite);
}

void sparkStereo (float* l, float* r, int numSamples, SparkChannel& lc, SparkChannel& rc, const SparkSettings& settings, bool finite[2]) noexcept
{
    if (settings.saturating)
        spark<true> (l, r, numSamples, lc, rc, settings, finite);
    else
        spark<false> (l, r, numSamples, lc, rc, settings, finite);
}
#else
// Without SSE2 the channels simply run one after the other.
void equaliserStereo (float* l, float* r, int numSamples, Stage* ls, Stage* rs, const EqualiserSettings& settings, bool finite[2]) noexcept
{
    finite[0] = equaliserMono (l, numSamples, ls, settings);
    finite[1] = equaliserMono (r, numSamples, rs, settings);
}

void sparkStereo (float* l, float* r, int numSamples, SparkChannel& lc, SparkChannel& rc, const SparkSettings& settings, bool finite[2]) noexcept
{
    finite[0] = sparkMono (l, numSamples, lc, settings);
    finite[1] = sparkMono (r, numSamples, rc, settings);
}
#endif
} // namespace kelvaro::loops
