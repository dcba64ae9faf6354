#pragma once

// Included by the stereo loops only, where the target has SSE2.
#include "engine/BlockLoops.h"
#include "engine/Kernels.h"

namespace kelvaro::loops::stereo
{
using kernels::Biquad;
using lanes::Lanes4;

// The equaliser's five stages in three registers, both channels in each:
// stages 0 and 1 share the first (left, right, left, right), stages 2 and 3
// the second, stage 4 fills the third twice over. A stage takes its input
// from the previous register's output of the step before, so stages 1 and 2
// run one frame behind stage 0 and stages 3 and 4 two frames behind: a frame
// goes in and the frame two steps back comes out. Each lane still runs one
// stage of one channel on the samples it ran before, in the same order.
constexpr int delayOf[equaliserStages] = { 0, 1, 1, 2, 2 };

struct Cascade
{
    Biquad<Lanes4> a, b, c;
    Lanes4 aOut = Lanes4::broadcast (0.0f), bOut = Lanes4::broadcast (0.0f);

    Cascade (const Stage* l, const Stage* r) noexcept
        : a (load (l[0], r[0], l[1], r[1])), b (load (l[2], r[2], l[3], r[3])), c (load (l[4], r[4], l[4], r[4])) {}

    void storeInto (Stage* l, Stage* r) const noexcept
    {
        store (a, l[0], r[0], l[1], r[1]);
        store (b, l[2], r[2], l[3], r[3]);
        store (c, l[4], r[4], l[4], r[4]);
    }

    // Frame n in lanes 0 and 1; frame n - 2 out in lanes 0 and 1.
    Lanes4 step (Lanes4 x) noexcept { return partialStep<true, true, true, true, true> (x); }

    // A step in which only the stages marked run have a frame of this block
    // (a block's first two and last two steps); the others keep their states.
    template <bool run0, bool run1, bool run2, bool run3, bool run4>
    Lanes4 partialStep (Lanes4 x) noexcept
    {
        if constexpr (run0 || run1)
            stepKeeping<run0, run1> (a, aOut, Lanes4 { _mm_movelh_ps (x.v, aOut.v) });
        if constexpr (run2 || run3)
            stepKeeping<run2, run3> (b, bOut, Lanes4 { _mm_shuffle_ps (aOut.v, bOut.v, _MM_SHUFFLE (1, 0, 3, 2)) });
        if constexpr (run4)
            return c.step (Lanes4 { _mm_movehl_ps (bOut.v, bOut.v) });
        else
            return x;
    }

    // The same for blocks shorter than four frames, decided at run time.
    Lanes4 edgeStep (Lanes4 x, int n, int numSamples) noexcept
    {
        bool runs[equaliserStages];
        for (int k = 0; k < equaliserStages; ++k)
            runs[k] = n - delayOf[k] >= 0 && n - delayOf[k] < numSamples;

        const auto before = *this;
        const Lanes4 y = step (x);
        keepUnless (a, before.a, runs[0], runs[1]);
        keepUnless (b, before.b, runs[2], runs[3]);
        keepUnless (c, before.c, runs[4], runs[4]);
        return y;
    }

private:
    static Biquad<Lanes4> load (const Stage& l0, const Stage& r0, const Stage& l1, const Stage& r1) noexcept
    {
        auto lanes = [&] (auto field) { return Lanes4 { _mm_setr_ps (field (l0), field (r0), field (l1), field (r1)) }; };
        return { lanes ([] (const Stage& s) { return s.c[0]; }), lanes ([] (const Stage& s) { return s.c[1]; }),
                 lanes ([] (const Stage& s) { return s.c[2]; }), lanes ([] (const Stage& s) { return s.c[3]; }),
                 lanes ([] (const Stage& s) { return s.c[4]; }), lanes ([] (const Stage& s) { return s.s[0]; }),
                 lanes ([] (const Stage& s) { return s.s[1]; }) };
    }

    static void store (const Biquad<Lanes4>& q, Stage& l0, Stage& r0, Stage& l1, Stage& r1) noexcept
    {
        alignas (16) float s0[4], s1[4];
        _mm_store_ps (s0, q.s0.v);
        _mm_store_ps (s1, q.s1.v);
        // Stage 4 fills both halves; its lower half is the one kept.
        l1.s[0] = s0[2], r1.s[0] = s0[3], l1.s[1] = s1[2], r1.s[1] = s1[3];
        l0.s[0] = s0[0], r0.s[0] = s0[1], l0.s[1] = s1[0], r0.s[1] = s1[1];
    }

    // One register's two stages; a stage that does not run keeps its states.
    template <bool lowerRuns, bool upperRuns>
    static void stepKeeping (Biquad<Lanes4>& q, Lanes4& out, Lanes4 in) noexcept
    {
        if constexpr (lowerRuns && upperRuns)
        {
            out = q.step (in);
        }
        else
        {
            const auto before = q;
            out = q.step (in);
            keepUnless (q, before, lowerRuns, upperRuns);
        }
    }

    static void keepUnless (Biquad<Lanes4>& q, const Biquad<Lanes4>& before, bool lowerRuns, bool upperRuns) noexcept
    {
        const int lo = lowerRuns ? -1 : 0, hi = upperRuns ? -1 : 0;
        const Lanes4 runs { _mm_castsi128_ps (_mm_setr_epi32 (lo, lo, hi, hi)) };
        q.s0 = lanes::select (runs, q.s0, before.s0);
        q.s1 = lanes::select (runs, q.s1, before.s1);
    }
};
} // namespace kelvaro::loops::stereo
