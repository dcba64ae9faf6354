// Arbitrary bytes as a host-stored state: restore them, process audio with
// whatever they set, write the state again and restore that elsewhere.

#include "FuzzSupport.h"
#include "plugin/Kelvaro2AudioProcessor.h"

#include <cmath>
#include <cstdint>

namespace
{
using kelvaro::fuzz::require;

constexpr int blockSize = 256;
constexpr float loudestAllowed = 63.1f; // +36 dBFS

// Full-scale noise, the same every time, so a finding replays exactly.
juce::AudioBuffer<float> fullScaleNoise()
{
    juce::AudioBuffer<float> b (2, blockSize);
    juce::Random random (7);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            b.setSample (ch, i, 2.0f * random.nextFloat() - 1.0f);
    return b;
}

void requireEveryParameterInRange (Kelvaro2AudioProcessor& p)
{
    for (auto* parameter : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto range = ranged->getNormalisableRange();
        const float raw = p.parameters.getRawParameterValue (ranged->getParameterID())->load();
        require (raw >= range.start && raw <= range.end, "a restored parameter lies outside its range");
    }
}

juce::MemoryBlock stateOf (Kelvaro2AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    kelvaro::fuzz::initialiseJuce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto input = fullScaleNoise();

    Kelvaro2AudioProcessor p;
    p.prepareToPlay (48000.0, blockSize);
    p.setStateInformation (data, (int) size);
    requireEveryParameterInRange (p);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
    {
        buffer.makeCopyOf (input, true);
        p.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                require (std::abs (buffer.getSample (ch, i)) <= loudestAllowed, "output not finite or above +36 dBFS");
    }

    // What was written carries every value into a fresh instance, and that
    // instance writes it out the same.
    const auto written = stateOf (p);
    Kelvaro2AudioProcessor q;
    q.setStateInformation (written.getData(), (int) written.getSize());
    for (int i = 0; i < p.getParameters().size(); ++i)
        require (juce::exactlyEqual (q.getParameters()[i]->getValue(), p.getParameters()[i]->getValue()),
                 "a restored instance holds other values than the one that saved");
    require (stateOf (q) == written, "a written state does not restore to itself");
    return 0;
}
