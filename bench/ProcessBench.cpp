/*
 * Times the whole processor as a host drives it, with stereo noise at 48 kHz. Four benchmarks
 * cover it: each mode at 512-sample blocks, each mode at three block sizes, each mode with the
 * speed changed before every block, and the response curve the editor panel computes. Each
 * processor is prepared before its parameters are set. Each timed block starts from the same
 * noise, because processBlock works in place. Frame counts turn into a per_frame counter (CPU
 * seconds per frame) and an x_realtime counter (seconds of audio per second of CPU).
 */
#include "engine/ResponseModel.h"
#include "plugin/Kelvaro2AudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Converts a plain value through the parameter's own range to the normalised 0..1 position a host
// would send, so speed 99 or mode 2 lands on its real setting.
void setPlain (Kelvaro2AudioProcessor& p, const char* id, float plain)
{
    auto* rp = p.parameters.getParameter (id);
    rp->setValueNotifyingHost (rp->convertTo0to1 (plain));
}

juce::AudioBuffer<float> noiseBlock()
{
    juce::AudioBuffer<float> b (2, blockSize);
    // Seed 1 gives every benchmark the same noise, within ±0.25.
    juce::Random random (1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            b.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
    return b;
}

void reportPerFrame (benchmark::State& state)
{
    // With 1000 iterations of 512 frames in 0.5 s of CPU, per_frame shows 0.5 / 512000 ≈ 977 ns,
    // and x_realtime shows (512000 / 48000) / 0.5 ≈ 21.3.
    const double frames = (double) state.iterations() * blockSize;
    // Shown in seconds with an SI prefix: "20n" is 20 ns per stereo frame.
    state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
}

// A stereo block through processBlock as a host calls it: speed 99, duct 0.5,
// vent 0.7, settings unchanged from block to block.
void processBlockPerMode (benchmark::State& state)
{
    Kelvaro2AudioProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    setPlain (p, "mode", (float) state.range (0));
    setPlain (p, "speed", 99.0f);
    setPlain (p, "shape", 0.5f);
    setPlain (p, "vent", 0.7f);

    const auto input = noiseBlock();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        // The buffer is refilled with the same noise each block, because the previous block's
        // output has overwritten it.
        buffer.makeCopyOf (input, true);
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportPerFrame (state);
}

// processBlock's fixed cost per block: the same stereo processing in blocks
// of 32, 64 and 512 samples, per mode.
void processBlockPerBlockSize (benchmark::State& state)
{
    const int size = (int) state.range (1);
    Kelvaro2AudioProcessor p;
    // Prepared with the block size under test, so every block matches the size announced to the
    // processor.
    p.prepareToPlay (sampleRate, size);
    setPlain (p, "mode", (float) state.range (0));
    setPlain (p, "speed", 99.0f);
    setPlain (p, "shape", 0.5f);
    setPlain (p, "vent", 0.7f);

    const auto noise = noiseBlock();
    juce::AudioBuffer<float> input (2, size), buffer (2, size);
    for (int ch = 0; ch < 2; ++ch)
        input.copyFrom (ch, 0, noise, ch, 0, size);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    const double frames = (double) state.iterations() * size;
    state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
}

// The same, with the fan speed moving every block so every block redesigns.
void processBlockRedesigning (benchmark::State& state)
{
    Kelvaro2AudioProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    setPlain (p, "mode", (float) state.range (0));
    setPlain (p, "shape", 0.5f);
    setPlain (p, "vent", 0.7f);

    const auto input = noiseBlock();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int speed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Speed steps 1, 2, …, 99, 0, 1, … so that it differs on every block; the parameter change
        // and the refill happen with timing paused, so only processBlock is measured.
        setPlain (p, "speed", (float) (speed = (speed + 1) % 100));
        buffer.makeCopyOf (input, true);
        state.ResumeTiming();
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportPerFrame (state);
}

// One response curve as the editor's panel computes it: 512 log-spaced points.
void computeResponse512 (benchmark::State& state)
{
    double frequencies[512], magnitudes[512];
    for (int k = 0; k < 512; ++k)
        frequencies[k] = 20.0 * std::pow (1000.0, k / 511.0);
    for (auto _ : state)
    {
        computeResponse (sampleRate, 99, (int) state.range (0), 0.5f, frequencies, magnitudes, 512);
        benchmark::DoNotOptimize (magnitudes);
    }
}
} // namespace

BENCHMARK (processBlockPerMode)->DenseRange (0, 3)->ArgName ("mode");
// The product gives 12 cases: 4 modes × 3 block sizes.
BENCHMARK (processBlockPerBlockSize)->ArgsProduct ({ { 0, 1, 2, 3 }, { 32, 64, 512 } })->ArgNames ({ "mode", "block" });
BENCHMARK (processBlockRedesigning)->DenseRange (0, 3)->ArgName ("mode");
BENCHMARK (computeResponse512)->DenseRange (0, 3)->ArgName ("mode")->Unit (benchmark::kMicrosecond);
