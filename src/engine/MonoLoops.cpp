/*
 * Runs one channel's equaliser or SPARK chain in place on a buffer, reading and writing the filter
 * states held in Stage records and reporting whether the samples it wrote are finite. The
 * equaliser path saturates the input, runs the five-stage cascade and then saturates the output,
 * with both saturation passes optional through the settings. SPARK runs the duct bell, feeds its
 * output to the high-pass and the envelope, then saturates. Each returns the finite check of its
 * last pass over the buffer.
 */
#include "engine/BlockLoops.h"
#include "engine/Kernels.h"

#include <cmath>

namespace kelvaro::loops
{
namespace
{
using kernels::Biquad;

Biquad<float> load (const Stage& s) noexcept
{
    return { s.c[0], s.c[1], s.c[2], s.c[3], s.c[4], s.s[0], s.s[1] };
}

void store (const Biquad<float>& b, Stage& s) noexcept
{
    s.s[0] = b.s0;
    s.s[1] = b.s1;
}

// Returns whether every sample written is finite.
bool monoCascade (float* x, int numSamples, Stage* stages) noexcept
{
#if KELVARO_SSE2
    // The stereo filters with the one channel in both lanes: bound by the
    // filters' recursion rather than by the count of scalar operations.
    bool finite[2];
    // Passing the one buffer and stage array as both channels makes both lanes start from the same
    // states and samples, so they compute the same values and the two stores into the same stages
    // agree.
    cascadeStereo (x, x, numSamples, stages, stages, finite);
    return finite[0];
#else
    auto b0 = load (stages[0]), b1 = load (stages[1]), b2 = load (stages[2]);
    auto b3 = load (stages[3]), b4 = load (stages[4]);
    float acc = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        const float y = b4.step (b3.step (b2.step (b1.step (b0.step (x[i])))));
        x[i] = y;
        kernels::probe (acc, y);
    }
    store (b0, stages[0]);
    store (b1, stages[1]);
    store (b2, stages[2]);
    store (b3, stages[3]);
    store (b4, stages[4]);
    return std::isfinite (acc);
#endif
}
} // namespace

bool equaliserMono (float* x, int numSamples, Stage* stages, const EqualiserSettings& settings) noexcept
{
    if (settings.saturating)
        saturateInputBlock (x, numSamples, settings.inputDrive);
    const bool finite = monoCascade (x, numSamples, stages);
    // When saturating, the output saturator's check, which covers the final samples, replaces the
    // cascade's.
    if (settings.saturating)
        return saturateOutputBlock (x, numSamples, settings.outputDrive);
    return finite;
}

bool sparkMono (float* x, int numSamples, SparkChannel& channel, const SparkSettings& settings) noexcept
{
    auto duct = load (channel.duct);
    auto highPass = load (channel.highPass);
    kernels::SparkEnvelope<float> env { channel.envelope, settings.attack, 1.0f - settings.attack,
                                        settings.release, settings.gain };
    float acc = 0.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        const float d = duct.step (x[i]);
        // The envelope follows the high-pass of the duct output, and its weighted lift is added on
        // top of the duct output itself.
        const float y = env.step (d, highPass.step (d));
        x[i] = y;
        kernels::probe (acc, y);
    }
    store (duct, channel.duct);
    store (highPass, channel.highPass);
    channel.envelope = env.e;

    if (settings.saturating)
        return saturateInputBlock (x, numSamples, settings.drive);
    return std::isfinite (acc);
}
} // namespace kelvaro::loops
