#include "engine/BlockLoops.h"
#include "engine/Kernels.h"

#include <cmath>

namespace kelvaro::loops
{
namespace
{
using kernels::Drive;
using lanes::Lanes4;

template <bool outputCurve>
bool saturateBlock (float* x, int numSamples, float drive) noexcept
{
    const Drive<Lanes4> d4 (drive);
    const Drive<float> d1 (drive);
    Lanes4 acc = Lanes4::broadcast (0.0f);
    float accTail = 0.0f;

    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        const Lanes4 in = Lanes4::load (x + i);
        const Lanes4 y = outputCurve ? kernels::saturateOutput (in, d4) : kernels::saturate (in, d4);
        y.store (x + i);
        kernels::probe (acc, y);
    }
    for (; i < numSamples; ++i)
    {
        x[i] = outputCurve ? kernels::saturateOutput (x[i], d1) : kernels::saturate (x[i], d1);
        kernels::probe (accTail, x[i]);
    }
    return std::isfinite (acc.lane (0) + acc.lane (1) + acc.lane (2) + acc.lane (3) + accTail);
}
} // namespace

bool saturateInputBlock (float* x, int numSamples, float drive) noexcept
{
    return saturateBlock<false> (x, numSamples, drive);
}

bool saturateOutputBlock (float* x, int numSamples, float drive) noexcept
{
    return saturateBlock<true> (x, numSamples, drive);
}
} // namespace kelvaro::loops
