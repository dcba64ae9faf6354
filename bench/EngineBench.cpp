#include "engine/KelvEngine.h"
#include "engine/ReferenceEngine.h"

#include <benchmark/benchmark.h>

// The engine alone against the reference engine (the per-sample code it
// replaced), per mode, mono and stereo, at several block sizes: speed 99,
// duct 0.5, settings unchanged from block to block.
namespace
{
constexpr double sampleRate = 48000.0;

void prepare (KelvEngine& e) { e.prepare (sampleRate, 2); }
void prepare (ReferenceEngine& e) { e.prepare (sampleRate); }

template <typename Engine>
void engineBlocks (benchmark::State& state)
{
    const int mode = (int) state.range (0);
    const int channels = (int) state.range (1);
    const int blockSize = (int) state.range (2);

    Engine engine;
    prepare (engine);

    juce::AudioBuffer<float> input (channels, blockSize), buffer (channels, blockSize);
    juce::Random random (1);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);

    const juce::ScopedNoDenormals noDenormals;
    for (auto _ : state)
    {
        for (int ch = 0; ch < channels; ++ch)
            buffer.copyFrom (ch, 0, input, ch, 0, blockSize);
        engine.process (juce::dsp::AudioBlock<float> (buffer), 99, mode, 0.5f);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double frames = (double) state.iterations() * blockSize;
    // "per_frame" in seconds with an SI prefix: "20n" is 20 ns per frame.
    state.counters["per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
}

void engineArguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "mode", "channels", "block" });
    for (int mode = 0; mode < 4; ++mode)
        for (int channels : { 2, 1 })
            for (int block : { 32, 64, 512 })
                b->Args ({ mode, channels, block });
}
} // namespace

BENCHMARK_TEMPLATE (engineBlocks, KelvEngine)->Apply (engineArguments);
BENCHMARK_TEMPLATE (engineBlocks, ReferenceEngine)->Apply (engineArguments);
