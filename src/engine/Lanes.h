#pragma once

// Four float lanes with exactly the per-lane arithmetic of plain float code:
// SSE2 where the target has it (every x86-64), otherwise a plain array the
// compiler may map to whatever vectors it has. The engine's loops are written
// once against this type and against float, so a lane computes bit for bit
// what the scalar code computes.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #define KELVARO_SSE2 1
 #include <emmintrin.h>
#else
 #define KELVARO_SSE2 0
#endif

#include <cmath>

namespace kelvaro::lanes
{
// std::min / std::max semantics: the first argument is returned unless the
// second compares less (greater); a NaN first argument therefore survives.
inline float minOf (float a, float b) noexcept { return b < a ? b : a; }
inline float maxOf (float a, float b) noexcept { return a < b ? b : a; }
inline float absOf (float a) noexcept { return std::abs (a); }
inline float greaterSelect (float a, float b, float ifGreater, float otherwise) noexcept { return a > b ? ifGreater : otherwise; }

#if KELVARO_SSE2
struct Lanes4
{
    __m128 v;

    static Lanes4 broadcast (float x) noexcept { return { _mm_set1_ps (x) }; }
    // Left in the even lanes, right in the odd ones.
    static Lanes4 pair (float left, float right) noexcept { return { _mm_setr_ps (left, right, left, right) }; }
    static Lanes4 load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }
    float lane (int i) const noexcept
    {
        alignas (16) float f[4];
        _mm_store_ps (f, v);
        return f[i];
    }

    friend Lanes4 operator+ (Lanes4 a, Lanes4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend Lanes4 operator- (Lanes4 a, Lanes4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend Lanes4 operator* (Lanes4 a, Lanes4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
    friend Lanes4 operator/ (Lanes4 a, Lanes4 b) noexcept { return { _mm_div_ps (a.v, b.v) }; }
};

// _mm_min_ps (x, y) is x < y ? x : y, so std::min (a, b) == _mm_min_ps (b, a).
inline Lanes4 minOf (Lanes4 a, Lanes4 b) noexcept { return { _mm_min_ps (b.v, a.v) }; }
// _mm_max_ps (x, y) is x > y ? x : y, so std::max (a, b) == _mm_max_ps (b, a).
inline Lanes4 maxOf (Lanes4 a, Lanes4 b) noexcept { return { _mm_max_ps (b.v, a.v) }; }
inline Lanes4 absOf (Lanes4 a) noexcept { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v) }; }
// Lanes of `ifSet` where `mask` is all ones, of `otherwise` where it is zero.
inline Lanes4 select (Lanes4 mask, Lanes4 ifSet, Lanes4 otherwise) noexcept
{
    return { _mm_or_ps (_mm_and_ps (mask.v, ifSet.v), _mm_andnot_ps (mask.v, otherwise.v)) };
}
inline Lanes4 greaterSelect (Lanes4 a, Lanes4 b, Lanes4 ifGreater, Lanes4 otherwise) noexcept
{
    const __m128 mask = _mm_cmpgt_ps (a.v, b.v);
    return { _mm_or_ps (_mm_and_ps (mask, ifGreater.v), _mm_andnot_ps (mask, otherwise.v)) };
}
#else
struct Lanes4
{
    float v[4];

    static Lanes4 broadcast (float x) noexcept { return { { x, x, x, x } }; }
    static Lanes4 pair (float left, float right) noexcept { return { { left, right, left, right } }; }
    static Lanes4 load (const float* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
    void store (float* p) const noexcept { for (int i = 0; i < 4; ++i) p[i] = v[i]; }
    float lane (int i) const noexcept { return v[i]; }

    template <typename Op>
    static Lanes4 map (Lanes4 a, Lanes4 b, Op op) noexcept
    {
        Lanes4 r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = op (a.v[i], b.v[i]);
        return r;
    }

    friend Lanes4 operator+ (Lanes4 a, Lanes4 b) noexcept { return map (a, b, [] (float x, float y) { return x + y; }); }
    friend Lanes4 operator- (Lanes4 a, Lanes4 b) noexcept { return map (a, b, [] (float x, float y) { return x - y; }); }
    friend Lanes4 operator* (Lanes4 a, Lanes4 b) noexcept { return map (a, b, [] (float x, float y) { return x * y; }); }
    friend Lanes4 operator/ (Lanes4 a, Lanes4 b) noexcept { return map (a, b, [] (float x, float y) { return x / y; }); }
};

inline Lanes4 minOf (Lanes4 a, Lanes4 b) noexcept { return Lanes4::map (a, b, [] (float x, float y) { return minOf (x, y); }); }
inline Lanes4 maxOf (Lanes4 a, Lanes4 b) noexcept { return Lanes4::map (a, b, [] (float x, float y) { return maxOf (x, y); }); }
inline Lanes4 absOf (Lanes4 a) noexcept { return Lanes4::map (a, a, [] (float x, float) { return std::abs (x); }); }
inline Lanes4 greaterSelect (Lanes4 a, Lanes4 b, Lanes4 ifGreater, Lanes4 otherwise) noexcept
{
    Lanes4 r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = a.v[i] > b.v[i] ? ifGreater.v[i] : otherwise.v[i];
    return r;
}
#endif

template <typename V> V constant (float x) noexcept;
template <> inline float constant<float> (float x) noexcept { return x; }
template <> inline Lanes4 constant<Lanes4> (float x) noexcept { return Lanes4::broadcast (x); }
} // namespace kelvaro::lanes
