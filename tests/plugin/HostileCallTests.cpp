// Calls a host should not make but some do, straight at the processor, where
// JUCE's VST3 host would not pass them through: blocks larger than announced
// and more channels than the processor was prepared for.

#include "plugin/ParameterLayout.h"
#include "support/AudioChecks.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using kelvaro::test::setPlain;

namespace
{
using kelvaro::test::loudestAllowed;
using kelvaro::test::peakOf;

juce::AudioBuffer<float> fullScaleNoise (int channels, int samples)
{
    return kelvaro::test::fullScaleNoise (channels, samples, 5);
}

// Speed 149 in HIGH with the duct half in and vent 0.5, so the dry mix runs.
void applyBusySettings (Kelvaro2AudioProcessor& p)
{
    setPlain (p, kelvaro::params::speed, 149.0f);
    setPlain (p, kelvaro::params::mode, 2.0f);
    setPlain (p, kelvaro::params::shape, 0.5f);
    setPlain (p, kelvaro::params::vent, 0.5f);
}
} // namespace

// Too long for the dry buffer: the block comes out fully processed, which is
// exactly what vent 1 gives, and nothing outside the buffers is touched.
TEST (HostileCalls, BlockLargerThanAnnouncedComesOutFullyWet)
{
    for (int mode : { 2, 3 })
    {
        Kelvaro2AudioProcessor p, fullyWet;
        for (auto* q : { &p, &fullyWet })
        {
            q->prepareToPlay (48000.0, 512);
            applyBusySettings (*q);
            setPlain (*q, kelvaro::params::mode, (float) mode);
        }
        setPlain (fullyWet, kelvaro::params::vent, 1.0f);

        auto block = fullScaleNoise (2, 4096);
        auto expected = block;
        juce::MidiBuffer midi;
        p.processBlock (block, midi);
        fullyWet.processBlock (expected, midi);

        EXPECT_LE (peakOf (block), loudestAllowed) << "mode " << mode;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < block.getNumSamples(); i += 97)
                ASSERT_EQ (block.getSample (ch, i), expected.getSample (ch, i)) << "mode " << mode;
    }
}

// Prepared mono, then handed four channels: the first is mixed as usual, the
// second is processed with its own state, the rest pass through the engine
// untouched, and all stay bounded.
TEST (HostileCalls, MoreChannelsThanTheDryBufferWasSizedFor)
{
    Kelvaro2AudioProcessor p;
    ASSERT_TRUE (kelvaro::test::setMonoLayout (p));
    p.prepareToPlay (48000.0, 512);
    applyBusySettings (p);

    juce::MidiBuffer midi;
    for (int block = 0; block < 20; ++block)
    {
        auto buffer = fullScaleNoise (4, 512);
        const auto input = buffer;
        p.processBlock (buffer, midi);
        ASSERT_LE (peakOf (buffer), loudestAllowed) << "block " << block;
        for (int ch = 2; ch < 4; ++ch)
            ASSERT_EQ (buffer.getSample (ch, 100), input.getSample (ch, 100)) << "channel " << ch;
    }
}
