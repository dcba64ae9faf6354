#include "engine/FilterState.h"
#include "engine/KelvEngine.h"
#include "ReferenceEngine.h"

#include <gtest/gtest.h>

#include <cstring>

// The block-wise engine against the reference engine (the per-sample code it
// replaced): every output sample, every filter state and envelope must be
// identical after every block, over sample rates, channel counts, block
// sizes, every mode, speed and duct amount, settings changing between blocks
// and non-finite bursts.
namespace
{
using kelvaro::filterstate::stateOf;

bool sameBits (float a, float b)
{
    // A NaN's payload says nothing about the audio; any NaN matches any NaN.
    if (std::isnan (a) || std::isnan (b))
        return std::isnan (a) && std::isnan (b);
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

struct Settings
{
    int speed, mode;
    float shape;
};

// Every mode, speed and duct amount, each held for two blocks; the mode
// changes in both directions between the equaliser modes and SPARK.
std::vector<Settings> settingsSequence()
{
    std::vector<Settings> sequence;
    for (int mode : { 0, 3, 1, 2, 3, 0 })
        for (int speed : { 0, 1, 50, 99, 123, 149 })
            for (float shape : { 0.0f, 0.3f, 1.0f })
                sequence.insert (sequence.end(), 2, { speed, mode, shape });
    return sequence;
}

enum class Input { noise, loud, faint, nanBurst, infBurst, negativeInfBurst };

// Mostly noise at ordinary level, with loud blocks that reach the
// saturators' clamps, faint ones that reach the denormal snapping, and
// non-finite samples in one channel or both, followed by clean blocks.
Input inputFor (int block)
{
    switch (block % 13)
    {
        case 3: return Input::loud;
        case 5: return Input::faint;
        case 7: return Input::nanBurst;
        case 10: return Input::infBurst;
        case 12: return Input::negativeInfBurst;
        default: return Input::noise;
    }
}

void fill (juce::AudioBuffer<float>& b, Input input, juce::Random& random)
{
    const float level = input == Input::loud ? 12.0f : input == Input::faint ? 1.0e-36f : 0.5f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (ch, i, level * (2.0f * random.nextFloat() - 1.0f));

    if (input == Input::noise || input == Input::loud || input == Input::faint)
        return;
    const float bad = input == Input::nanBurst ? std::numeric_limits<float>::quiet_NaN()
                                               : (input == Input::infBurst ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
    // One channel, or every channel, a few samples in a row.
    const int channels = random.nextBool() ? 1 : b.getNumChannels();
    const int start = random.nextInt (b.getNumSamples());
    const int length = std::min (1 + random.nextInt (5), b.getNumSamples() - start);
    for (int ch = b.getNumChannels() - channels; ch < b.getNumChannels(); ++ch)
        for (int i = start; i < start + length; ++i)
            b.setSample (ch, i, bad);
}

struct Case
{
    double sampleRate;
    int channels;
    int blockSize;
    bool flushDenormals;
};

// Returns a description of the first difference, or an empty string.
std::string compare (KelvEngine& engine, ReferenceEngine& reference, int channels)
{
    using Filter = juce::dsp::IIR::Filter<float>;
    const Filter* mine[] = { engine.shelf, engine.airBell, engine.dip, engine.ductBell, engine.lowPass, engine.sparkHighPass };
    const Filter* theirs[] = { reference.shelf, reference.airBell, reference.dip, reference.ductBell, reference.lowPass, reference.sparkHighPass };
    for (int ch = 0; ch < channels; ++ch)
    {
        for (int stage = 0; stage < 6; ++stage)
            for (int k = 0; k < 2; ++k)
                if (! sameBits (stateOf (mine[stage][ch])[k], stateOf (theirs[stage][ch])[k]))
                    return "state " + std::to_string (k) + " of stage " + std::to_string (stage) + ", channel " + std::to_string (ch);
        if (! sameBits (engine.envelope[ch], reference.envelope[ch]))
            return "envelope, channel " + std::to_string (ch);
    }
    return {};
}

void runCase (const Case& c)
{
    SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, " << c.channels << " channel(s), blocks of "
                                     << c.blockSize << (c.flushDenormals ? ", denormals flushed" : ""));
    std::unique_ptr<juce::ScopedNoDenormals> flush;
    if (c.flushDenormals)
        flush = std::make_unique<juce::ScopedNoDenormals>();

    KelvEngine engine;
    ReferenceEngine reference;
    juce::AudioBuffer<float> mine (c.channels, c.blockSize), theirs (c.channels, c.blockSize);
    juce::Random random (c.blockSize * 31 + c.channels);
    const auto sequence = settingsSequence();

    // Prepared once at the case's rate, then again at another, as a host may:
    // the blocks after the second preparing must run on its designs.
    for (double rate : { c.sampleRate, c.sampleRate < 96000.0 ? 96000.0 : 48000.0 })
    {
        engine.prepare (rate, c.channels);
        reference.prepare (rate);

        for (int block = 0; block < (int) sequence.size(); ++block)
        {
            const auto& s = sequence[(size_t) block];
            fill (mine, inputFor (block), random);
            theirs.makeCopyOf (mine, true);

            engine.process (juce::dsp::AudioBlock<float> (mine), s.speed, s.mode, s.shape);
            reference.process (juce::dsp::AudioBlock<float> (theirs), s.speed, s.mode, s.shape);

            for (int ch = 0; ch < c.channels; ++ch)
                for (int i = 0; i < c.blockSize; ++i)
                    if (! sameBits (mine.getSample (ch, i), theirs.getSample (ch, i)))
                    {
                        FAIL() << rate << " Hz, block " << block << " (speed " << s.speed << ", mode " << s.mode
                               << ", duct " << s.shape << "): sample " << i << " of channel " << ch << " is "
                               << mine.getSample (ch, i) << ", the reference gives " << theirs.getSample (ch, i);
                    }
            const auto difference = compare (engine, reference, c.channels);
            ASSERT_TRUE (difference.empty()) << rate << " Hz, block " << block << ": " << difference;
        }
    }
}
} // namespace

TEST (EngineBitExact, MatchesTheReferenceEngineBlockByBlock)
{
    std::vector<Case> cases;
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int channels : { 1, 2 })
            for (int blockSize : { 1, 7, 64, 512, 4096 })
                cases.push_back ({ rate, channels, blockSize, false });
    // The processor runs the engine with denormals flushed.
    for (int channels : { 1, 2 })
        for (int blockSize : { 7, 512 })
            cases.push_back ({ 48000.0, channels, blockSize, true });

    for (const auto& c : cases)
        runCase (c);
}
