#include "plugin/ParameterLayout.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using kelvaro::test::setPlain;

namespace
{
// A biquad's state is zero exactly when it answers two zero samples with zeros.
// (Consumes the state; use as the last look at a filter.)
bool atRest (KelvEngine::Filter& f)
{
    return std::fpclassify (f.processSample (0.0f)) == FP_ZERO && std::fpclassify (f.processSample (0.0f)) == FP_ZERO;
}

bool allExactlyZero (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (std::fpclassify (b.getSample (ch, i)) != FP_ZERO)
                return false;
    return true;
}

// Half a second of full-scale noise, then ten seconds of digital silence;
// `lastBlock` ends up holding the last silent block's output.
void burstThenSilence (Kelvaro2AudioProcessor& p, double sampleRate, juce::AudioBuffer<float>& lastBlock)
{
    const int blockSize = lastBlock.getNumSamples();
    const int burstBlocks = (int) (0.5 * sampleRate) / blockSize;
    const int silentBlocks = (int) (10.0 * sampleRate) / blockSize;
    juce::MidiBuffer midi;
    juce::Random random (3);
    for (int b = 0; b < burstBlocks + silentBlocks; ++b)
    {
        for (int ch = 0; ch < lastBlock.getNumChannels(); ++ch)
            for (int i = 0; i < blockSize; ++i)
                lastBlock.setSample (ch, i, b < burstBlocks ? 2.0f * random.nextFloat() - 1.0f : 0.0f);
        p.processBlock (lastBlock, midi);
    }
}
} // namespace

// Every filter state and SPARK envelope decays to exact zero in the silence,
// instead of lingering as a denormal that makes each silent block dearer.
TEST (Denormals, SilenceAfterALoudBurstBringsEveryStateToExactZero)
{
    struct Case
    {
        int speed, mode;
        float shape, vent;
        double sampleRate;
    };
    const Case cases[] = {
        { 99, 0, 0.0f, 1.0f, 48000.0 }, { 149, 2, 0.5f, 1.0f, 44100.0 }, { 99, 1, 1.0f, 0.7f, 96000.0 },
        { 40, 2, 0.3f, 1.0f, 22050.0 }, { 99, 3, 0.5f, 1.0f, 48000.0 },  { 149, 3, 0.0f, 0.5f, 192000.0 },
        { 0, 3, 1.0f, 1.0f, 44100.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "speed " << c.speed << ", mode " << c.mode << ", duct " << c.shape
                                         << ", vent " << c.vent << ", " << c.sampleRate << " Hz");
        Kelvaro2AudioProcessor p;
        p.prepareToPlay (c.sampleRate, 512);
        setPlain (p, kelvaro::params::speed, (float) c.speed);
        setPlain (p, kelvaro::params::mode, (float) c.mode);
        setPlain (p, kelvaro::params::shape, c.shape);
        setPlain (p, kelvaro::params::vent, c.vent);

        juce::AudioBuffer<float> lastBlock (2, 512);
        burstThenSilence (p, c.sampleRate, lastBlock);
        EXPECT_TRUE (allExactlyZero (lastBlock));

        // The processor is done with after this: looking at a state runs the filter.
        auto& engine = const_cast<KelvEngine&> (p.getEngine());
        const std::pair<const char*, KelvEngine::Filter*> stages[] = {
            { "shelf", engine.shelf },        { "air bell", engine.airBell }, { "dip", engine.dip },
            { "duct bell", engine.ductBell }, { "low-pass", engine.lowPass }, { "SPARK high-pass", engine.sparkHighPass },
        };
        for (int ch = 0; ch < KelvEngine::maxChannels; ++ch)
        {
            EXPECT_EQ (std::fpclassify (engine.envelope[ch]), FP_ZERO) << "envelope, channel " << ch;
            for (auto [name, stage] : stages)
                EXPECT_TRUE (atRest (stage[ch])) << name << ", channel " << ch;
        }
    }
}
