// Cost per block of ten seconds of silence right after a loud burst, against
// the burst itself. Decaying filter states that turned denormal would make
// the silent blocks the dearer ones.

#include "plugin/Kelvaro2AudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int silentBlocks = (int) (10.0 * sampleRate) / blockSize;
constexpr int burstBlocks = (int) (0.5 * sampleRate) / blockSize;

struct Loaded
{
    Kelvaro2AudioProcessor processor;
    juce::AudioBuffer<float> loud { 2, blockSize }, buffer { 2, blockSize };
    juce::MidiBuffer midi;

    explicit Loaded (int mode)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        for (auto [id, plain] : { std::pair { "speed", 149.0f }, { "mode", (float) mode }, { "shape", 0.5f } })
        {
            auto* p = processor.parameters.getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 (plain));
        }
        juce::Random random (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                loud.setSample (ch, i, 2.0f * random.nextFloat() - 1.0f);
    }

    void processLoud()
    {
        buffer.makeCopyOf (loud, true);
        processor.processBlock (buffer, midi);
    }

    void processSilence()
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
};

void reportPerBlock (benchmark::State& state)
{
    state.counters["per_block"] = benchmark::Counter ((double) state.iterations(),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Full-scale noise, block after block.
void loudBurst (benchmark::State& state)
{
    Loaded loaded ((int) state.range (0));
    for (auto _ : state)
    {
        loaded.processLoud();
        benchmark::DoNotOptimize (loaded.buffer.getReadPointer (0));
    }
    reportPerBlock (state);
}

// Each run of ten seconds of silence follows an untimed half second of burst,
// so every decay from loud to nothing is in the measurement.
void silenceAfterBurst (benchmark::State& state)
{
    Loaded loaded ((int) state.range (0));
    int silentSoFar = silentBlocks;
    for (auto _ : state)
    {
        if (silentSoFar == silentBlocks)
        {
            state.PauseTiming();
            for (int b = 0; b < burstBlocks; ++b)
                loaded.processLoud();
            silentSoFar = 0;
            state.ResumeTiming();
        }
        loaded.processSilence();
        ++silentSoFar;
        benchmark::DoNotOptimize (loaded.buffer.getReadPointer (0));
    }
    reportPerBlock (state);
}
} // namespace

BENCHMARK (loudBurst)->DenseRange (0, 3)->ArgName ("mode")->Unit (benchmark::kMicrosecond);
BENCHMARK (silenceAfterBurst)->DenseRange (0, 3)->ArgName ("mode")->Unit (benchmark::kMicrosecond)
    ->Iterations (4 * silentBlocks);
