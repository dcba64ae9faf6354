// Arbitrary bytes as a host-stored state: restore them, process audio with
// whatever they set, write the state again and restore that elsewhere.

#include "FuzzSupport.h"
#include "../tests/support/AudioChecks.h"
#include "../tests/support/TestHelpers.h"

#include <cmath>
#include <cstdint>

namespace
{
using kelvaro::fuzz::require;
using kelvaro::test::loudestAllowed;
using kelvaro::test::stateOf;

constexpr int blockSize = 256;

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
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    kelvaro::fuzz::initialiseJuce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto input = kelvaro::test::fullScaleNoise (2, blockSize, 7);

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
        require (kelvaro::test::peakOf (buffer) <= loudestAllowed, "output not finite or above +36 dBFS");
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
