#pragma once

#include "engine/Lanes.h"

// The engine's per-sample arithmetic, written once for float and for Lanes4.
// Every expression keeps the operation order of the code it replaced (JUCE's
// transposed direct form II, the saturators' formulas), so each lane's result
// is bit for bit what the scalar per-sample code produced. The engine's
// sources are compiled without FMA contraction for the same reason.
namespace kelvaro::kernels
{
using lanes::constant;

// One second-order stage as JUCE's IIR::Filter runs it: coefficients
// { b0, b1, b2, a1, a2 } divided by a0, two state values.
template <typename V>
struct Biquad
{
    V c0, c1, c2, c3, c4;
    V s0, s1;

    V step (V x) noexcept
    {
        const V out = (c0 * x) + s0;
        s0 = (c1 * x) - (c3 * out) + s1;
        s1 = (c2 * x) - (c4 * out);
        return out;
    }
};

// kelvaro::fastTanh, operation for operation.
template <typename V>
V fastTanh (V input) noexcept
{
    const V x = lanes::maxOf (lanes::minOf (input, constant<V> (7.99881172180175781f)), constant<V> (-7.99881172180175781f));
    const V x2 = x * x;

    V p = constant<V> (-2.76076847742355e-16f);
    p = p * x2 + constant<V> (2.00018790482477e-13f);
    p = p * x2 - constant<V> (8.60467152213735e-11f);
    p = p * x2 + constant<V> (5.12229709037114e-08f);
    p = p * x2 + constant<V> (1.48572235717979e-05f);
    p = p * x2 + constant<V> (6.37261928875436e-04f);
    p = p * x2 + constant<V> (4.89352455891786e-03f);
    p = p * x;

    V q = constant<V> (1.19825839466702e-06f);
    q = q * x2 + constant<V> (1.18534705686654e-04f);
    q = q * x2 + constant<V> (2.26843463243900e-03f);
    q = q * x2 + constant<V> (4.89352518554385e-03f);

    return p / q;
}

// A saturator's drive and its complement, worked out once per block.
template <typename V>
struct Drive
{
    V amount, rest;

    explicit Drive (float drive) noexcept
        : amount (constant<V> (drive)), rest (constant<V> (1.0f - drive)) {}
};

template <typename V>
V saturate (V x, const Drive<V>& d) noexcept
{
    return d.amount * fastTanh (x) + d.rest * x;
}

// Louder samples are driven harder; the curve stays odd-symmetric.
template <typename V>
V saturateOutput (V y, const Drive<V>& d) noexcept
{
    return d.amount * fastTanh (y + constant<V> (0.1f) * y * lanes::absOf (y)) + d.rest * y;
}

// SPARK's envelope follower and high-band weighting for one sample.
template <typename V>
struct SparkEnvelope
{
    V e, attack, attackRest, release, gain;

    V step (V x, V h) noexcept
    {
        const V a = lanes::absOf (h);
        e = lanes::greaterSelect (a, e, attackRest * a + attack * e, e * release);
        return x + h * gain / (constant<V> (1.0f) + constant<V> (30.0f) * e);
    }
};

// Accumulates x * 0, which turns NaN as soon as any x is NaN or infinite.
template <typename V>
void probe (V& acc, V x) noexcept
{
    acc = acc + x * constant<V> (0.0f);
}
} // namespace kelvaro::kernels
