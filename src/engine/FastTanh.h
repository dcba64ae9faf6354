#pragma once

#include <algorithm>

namespace kelvaro
{
// Rational approximation of tanh (odd 13th-order numerator over even
// 6th-order denominator), within 1e-6 of std::tanh over the whole float
// range and several times cheaper; branch-free, so block loops vectorise.
// NaN stays NaN; infinities give +-1.
inline float fastTanh (float input) noexcept
{
    // Argument order keeps NaN as NaN.
    const float x = std::max (std::min (input, 7.99881172180175781f), -7.99881172180175781f);
    const float x2 = x * x;

    float p = -2.76076847742355e-16f;
    p = p * x2 + 2.00018790482477e-13f;
    p = p * x2 - 8.60467152213735e-11f;
    p = p * x2 + 5.12229709037114e-08f;
    p = p * x2 + 1.48572235717979e-05f;
    p = p * x2 + 6.37261928875436e-04f;
    p = p * x2 + 4.89352455891786e-03f;
    p = p * x;

    float q = 1.19825839466702e-06f;
    q = q * x2 + 1.18534705686654e-04f;
    q = q * x2 + 2.26843463243900e-03f;
    q = q * x2 + 4.89352518554385e-03f;

    return p / q;
}
} // namespace kelvaro
