#include "engine/BlockLoops.h"
#include "engine/Kernels.h"

#include <cmath>

#if KELVARO_SSE2
 #include "engine/StereoCascade.h"
#endif

namespace kelvaro::loops
{
#if KELVARO_SSE2
namespace
{
using kernels::Biquad;
using lanes::Lanes4;
using stereo::Cascade;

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

// Four samples of each channel as four stereo frames, left and right in
// lanes 0 and 1 of each, and back.
void toFrames (Lanes4 left, Lanes4 right, Lanes4 frames[4]) noexcept
{
    const __m128 lo = _mm_unpacklo_ps (left.v, right.v); // l0 r0 l1 r1
    const __m128 hi = _mm_unpackhi_ps (left.v, right.v); // l2 r2 l3 r3
    frames[0] = { lo };
    frames[1] = { _mm_movehl_ps (lo, lo) };
    frames[2] = { hi };
    frames[3] = { _mm_movehl_ps (hi, hi) };
}

void fromFrames (const Lanes4 frames[4], Lanes4& left, Lanes4& right) noexcept
{
    const __m128 lo = _mm_movelh_ps (frames[0].v, frames[1].v);
    const __m128 hi = _mm_movelh_ps (frames[2].v, frames[3].v);
    left.v = _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (2, 0, 2, 0));
    right.v = _mm_shuffle_ps (lo, hi, _MM_SHUFFLE (3, 1, 3, 1));
}

// Whether every sample a loop wrote is finite, per channel.
struct StereoProbe
{
    Lanes4 left = Lanes4::broadcast (0.0f), right = left;
    Lanes4 frames = left; // left in lanes 0 and 2, right in 1 and 3

    void fourOfEach (Lanes4 l, Lanes4 r) noexcept
    {
        kernels::probe (left, l);
        kernels::probe (right, r);
    }

    // Two frames, or one frame in both halves.
    void twoFrames (Lanes4 f) noexcept { kernels::probe (frames, f); }

    void result (bool finite[2]) const noexcept
    {
        finite[0] = std::isfinite (left.lane (0) + left.lane (1) + left.lane (2) + left.lane (3) + frames.lane (0) + frames.lane (2));
        finite[1] = std::isfinite (right.lane (0) + right.lane (1) + right.lane (2) + right.lane (3) + frames.lane (1) + frames.lane (3));
    }
};

// Four samples of each channel from `from` on, frame by frame through
// `frame`, written back from `to` on (at or behind `from`).
template <typename Frame>
void fourFrames (float* l, float* r, int from, int to, Frame&& frame, StereoProbe& probe) noexcept
{
    Lanes4 x[4];
    toFrames (Lanes4::load (l + from), Lanes4::load (r + from), x);
    for (auto& f : x)
        f = frame (f);
    Lanes4 left, right;
    fromFrames (x, left, right);
    left.store (l + to);
    right.store (r + to);
    probe.fourOfEach (left, right);
}
} // namespace

// The equaliser's filters; frame n comes out two steps after it went in, into
// the place it was read from, so every read is ahead of every write.
void cascadeStereo (float* l, float* r, int numSamples, Stage* ls, Stage* rs, bool finite[2]) noexcept
{
    Cascade cascade (ls, rs);
    StereoProbe probe;
    const Lanes4 silence = Lanes4::broadcast (0.0f);

    auto storeFrame = [&] (Lanes4 y, int at)
    {
        l[at] = y.lane (0);
        r[at] = y.lane (1);
        probe.twoFrames (y); // the last stage fills both halves alike
    };
    auto storeTwoFrames = [&] (Lanes4 first, Lanes4 second, int at)
    {
        const Lanes4 y { _mm_movelh_ps (first.v, second.v) };
        l[at] = y.lane (0);
        r[at] = y.lane (1);
        l[at + 1] = y.lane (2);
        r[at + 1] = y.lane (3);
        probe.twoFrames (y);
    };

    if (numSamples < 4)
    {
        for (int n = 0; n < numSamples + 2; ++n)
        {
            const Lanes4 y = cascade.edgeStep (n < numSamples ? Lanes4::pair (l[n], r[n]) : silence, n, numSamples);
            if (n >= 2)
                storeFrame (y, n - 2);
        }
    }
    else
    {
        Lanes4 x[4];
        toFrames (Lanes4::load (l), Lanes4::load (r), x);
        cascade.partialStep<true, false, false, false, false> (x[0]);
        cascade.partialStep<true, true, true, false, false> (x[1]);
        const Lanes4 y0 = cascade.step (x[2]);
        storeTwoFrames (y0, cascade.step (x[3]), 0);

        int n = 4;
        for (; n + 4 <= numSamples; n += 4)
            fourFrames (l, r, n, n - 2, [&] (Lanes4 f) { return cascade.step (f); }, probe);
        for (; n < numSamples; ++n)
            storeFrame (cascade.step (Lanes4::pair (l[n], r[n])), n - 2);

        const Lanes4 y = cascade.partialStep<false, true, true, true, true> (silence);
        storeTwoFrames (y, cascade.partialStep<false, false, false, true, true> (silence), numSamples - 2);
    }

    cascade.storeInto (ls, rs);
    probe.result (finite);
}

namespace
{
// SPARK's filters and envelopes, four frames at a time, then frame by frame.
void sparkFilters (float* l, float* r, int numSamples, SparkChannel& lc, SparkChannel& rc, const SparkSettings& settings, bool finite[2]) noexcept
{
    auto duct = load (lc.duct, rc.duct);
    auto highPass = load (lc.highPass, rc.highPass);
    kernels::SparkEnvelope<Lanes4> env { Lanes4::pair (lc.envelope, rc.envelope), Lanes4::broadcast (settings.attack),
                                         Lanes4::broadcast (1.0f - settings.attack), Lanes4::broadcast (settings.release),
                                         Lanes4::broadcast (settings.gain) };
    auto frame = [&] (Lanes4 x)
    {
        const Lanes4 d = duct.step (x);
        return env.step (d, highPass.step (d));
    };
    StereoProbe probe;

    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
        fourFrames (l, r, i, i, frame, probe);
    for (; i < numSamples; ++i)
    {
        // The upper lanes ran on the transposes' leftovers; only the lower pair counts.
        const Lanes4 y = frame (Lanes4::pair (l[i], r[i]));
        l[i] = y.lane (0);
        r[i] = y.lane (1);
        probe.twoFrames (Lanes4 { _mm_movelh_ps (y.v, y.v) });
    }

    store (duct, lc.duct, rc.duct);
    store (highPass, lc.highPass, rc.highPass);
    lc.envelope = env.e.lane (0);
    rc.envelope = env.e.lane (1);
    probe.result (finite);
}
} // namespace

// The saturators run as passes of their own: they vectorise fully there,
// while the filters' loops are bound by their recursion.
void equaliserStereo (float* l, float* r, int numSamples, Stage* ls, Stage* rs, const EqualiserSettings& settings, bool finite[2]) noexcept
{
    if (settings.saturating)
        saturateInputStereo (l, r, numSamples, settings.inputDrive, finite);
    cascadeStereo (l, r, numSamples, ls, rs, finite);
    if (settings.saturating)
        saturateOutputStereo (l, r, numSamples, settings.outputDrive, finite);
}

void sparkStereo (float* l, float* r, int numSamples, SparkChannel& lc, SparkChannel& rc, const SparkSettings& settings, bool finite[2]) noexcept
{
    sparkFilters (l, r, numSamples, lc, rc, settings, finite);
    if (settings.saturating)
        saturateInputStereo (l, r, numSamples, settings.drive, finite);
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
