/*
 * Applies the input or output saturation curve to one or two channels in place and reports, per
 * channel, whether every written sample is finite. A single template does the work: four-sample
 * vector steps across all channels, then a scalar tail. Each probe adds x times zero, so any
 * non-finite sample leaves NaN in its accumulator. The four public entry points only fix the curve
 * and the channel count.
 */
#include "engine/BlockLoops.h"
#include "engine/Kernels.h"

#include <cmath>

namespace kelvaro::loops
{
namespace
{
using kernels::Drive;
using lanes::Lanes4;

template <bool outputCurve, typename V>
V curve (V x, const Drive<V>& d) noexcept
{
    return outputCurve ? kernels::saturateOutput (x, d) : kernels::saturate (x, d);
}

// One or two channels in one loop, four samples of each at a time, so two
// independent curves overlap. Fills in whether every sample written is finite.
template <bool outputCurve, int numChannels>
void saturate (float* const* x, int numSamples, float drive, bool* finite) noexcept
{
    const Drive<Lanes4> d4 (drive);
    const Drive<float> d1 (drive);
    Lanes4 acc[(size_t) numChannels];
    float accTail[(size_t) numChannels];
    for (int ch = 0; ch < numChannels; ++ch)
    {
        acc[ch] = Lanes4::broadcast (0.0f);
        accTail[ch] = 0.0f;
    }

    int i = 0;
    // For 10 samples the vector loop covers 0 to 7 and the scalar tail covers 8 and 9; both drives
    // are built from the same float, so every sample gets the same constants.
    for (; i + 4 <= numSamples; i += 4)
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const Lanes4 y = curve<outputCurve> (Lanes4::load (x[ch] + i), d4);
            y.store (x[ch] + i);
            kernels::probe (acc[ch], y);
        }
    for (; i < numSamples; ++i)
        for (int ch = 0; ch < numChannels; ++ch)
        {
            x[ch][i] = curve<outputCurve> (x[ch][i], d1);
            kernels::probe (accTail[ch], x[ch][i]);
        }

    // Each accumulator stays zero unless a probe saw a non-finite sample, so the sum is either
    // zero or NaN.
    for (int ch = 0; ch < numChannels; ++ch)
        finite[ch] = std::isfinite (acc[ch].lane (0) + acc[ch].lane (1) + acc[ch].lane (2) + acc[ch].lane (3) + accTail[ch]);
}
} // namespace

bool saturateInputBlock (float* x, int numSamples, float drive) noexcept
{
    bool finite;
    saturate<false, 1> (&x, numSamples, drive, &finite);
    return finite;
}

bool saturateOutputBlock (float* x, int numSamples, float drive) noexcept
{
    bool finite;
    saturate<true, 1> (&x, numSamples, drive, &finite);
    return finite;
}

void saturateInputStereo (float* left, float* right, int numSamples, float drive, bool finite[2]) noexcept
{
    float* const x[] { left, right };
    saturate<false, 2> (x, numSamples, drive, finite);
}

void saturateOutputStereo (float* left, float* right, int numSamples, float drive, bool finite[2]) noexcept
{
    float* const x[] { left, right };
    saturate<true, 2> (x, numSamples, drive, finite);
}
} // namespace kelvaro::loops
