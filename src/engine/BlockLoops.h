#pragma once

#include "engine/Lanes.h"

// The engine's block loops on plain data: each stage's coefficients and
// states are copied in once per block, stay in registers while the block
// runs, and are copied back afterwards. Each loop returns (or fills in, per
// channel) whether every output sample it wrote is finite.
namespace kelvaro::loops
{
// The two saturators over a block of one channel or two, four samples at a
// time, as passes of their own: they vectorise fully there, while the
// filters' loops are bound by their recursion.
bool saturateInputBlock (float* x, int numSamples, float drive) noexcept;
bool saturateOutputBlock (float* x, int numSamples, float drive) noexcept;
void saturateInputStereo (float* left, float* right, int numSamples, float drive, bool finite[2]) noexcept;
void saturateOutputStereo (float* left, float* right, int numSamples, float drive, bool finite[2]) noexcept;

// One biquad of one channel: { b0, b1, b2, a1, a2 } / a0 and the two states.
struct Stage
{
    float c[5];
    float s[2];
};

// The equaliser modes: duct bell, shelf, air bell, dip, low-pass in that order.
constexpr int equaliserStages = 5;

struct EqualiserSettings
{
    bool saturating; // false at speed 0, where both saturators are skipped
    float inputDrive, outputDrive;
};

bool equaliserMono (float* x, int numSamples, Stage* stages, const EqualiserSettings& settings) noexcept;

struct SparkChannel
{
    Stage duct, highPass;
    float envelope;
};

struct SparkSettings
{
    float gain, attack, release;
    bool saturating;
    float drive;
};

bool sparkMono (float* x, int numSamples, SparkChannel& channel, const SparkSettings& settings) noexcept;

// Both channels of a stereo block in one pass, in the lanes of SSE2 registers
// where the target has them; elsewhere the mono loops per channel.
void equaliserStereo (float* left, float* right, int numSamples, Stage* leftStages, Stage* rightStages,
                      const EqualiserSettings& settings, bool finite[2]) noexcept;
void sparkStereo (float* left, float* right, int numSamples, SparkChannel& leftChannel, SparkChannel& rightChannel,
                  const SparkSettings& settings, bool finite[2]) noexcept;

#if KELVARO_SSE2
// The equaliser's filters alone, both channels in one pass; `left` and
// `right` (and their stages) may be the same channel.
void cascadeStereo (float* left, float* right, int numSamples, Stage* leftStages, Stage* rightStages, bool finite[2]) noexcept;
#endif
} // namespace kelvaro::loops
