#include "plugin/Kelvaro2AudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void setPlain (Kelvaro2AudioProcessor& p, const char* id, float plain)
{
    auto* rp = p.parameters.getParameter (id);
    rp->setValueNotifyingHost (rp->convertTo0to1 (plain));
}

// One stereo block of noise through the whole processor, per mode, at full
// speed and a half vent so the dry mix runs too. Reports real-time factor.
void processBlockPerMode (benchmark::State& state)
{
    Kelvaro2AudioProcessor p;
    p.prepareToPlay (sampleRate, blockSize);
    setPlain (p, "mode", (float) state.range (0));
    setPlain (p, "speed", 99.0f);
    setPlain (p, "shape", 0.3f);
    setPlain (p, "vent", 0.5f);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (1);
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.counters["x_realtime"] = benchmark::Counter ((double) state.iterations() * blockSize / sampleRate,
                                                       benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (processBlockPerMode)->DenseRange (0, 3)->ArgName ("mode");
