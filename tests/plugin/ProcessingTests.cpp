/*
 * Drives the plugin processor and its engine with blocks of noise and sines. It checks bypass,
 * dry/wet mixing, frequency response, channel isolation, state clearing and recovery from bad
 * input or low sample rates. Each test builds fresh processors with makeProcessor, which calls
 * prepareToPlay at the chosen rate with 512-sample blocks and then applies Settings through the
 * parameter tree. run processes a copy of its input, so the caller keeps an untouched reference to
 * compare against. Two tests call KelvEngine directly and read the settings it last used and its
 * envelope state.
 */
#include "plugin/ParameterLayout.h"
#include "engine/ResponseModel.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using kelvaro::test::measureGain;
using kelvaro::test::setPlain;
using kelvaro::test::toDecibels;

namespace
{
constexpr double sr = 48000.0;
constexpr int blockSize = 512;

// Plain parameter values in the order speed, mode, vent, shape, enabled. A brace list such as {
// 99, 2, 0.5f } sets only the leading fields and leaves the rest at their defaults here: vent 1,
// shape 0, enabled.
struct Settings
{
    int speed = 0, mode = 0;
    float vent = 1.0f, shape = 0.0f;
    bool enabled = true;
};

void apply (Kelvaro2AudioProcessor& p, const Settings& s)
{
    setPlain (p, kelvaro::params::speed, (float) s.speed);
    setPlain (p, kelvaro::params::mode, (float) s.mode);
    setPlain (p, kelvaro::params::vent, s.vent);
    setPlain (p, kelvaro::params::shape, s.shape);
    setPlain (p, kelvaro::params::enabled, s.enabled ? 1.0f : 0.0f);
}

// The sample rate can be overridden, so the 44.1 kHz and low-rate tests share this helper while
// blockSize stays 512.
std::unique_ptr<Kelvaro2AudioProcessor> makeProcessor (const Settings& s, double sampleRate = sr)
{
    auto p = std::make_unique<Kelvaro2AudioProcessor>();
    p->prepareToPlay (sampleRate, blockSize);
    apply (*p, s);
    return p;
}

// Uniform noise in [-amplitude, amplitude) that depends only on the seed. Two calls with the same
// seed give identical buffers, and the exact-equality checks below rely on that.
juce::AudioBuffer<float> noise (int channels, int samples, float amplitude, int seed = 7)
{
    juce::AudioBuffer<float> b (channels, samples);
    juce::Random r (seed);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, amplitude * (2.0f * r.nextFloat() - 1.0f));
    return b;
}

// Takes the buffer by value, so the caller's input stays unprocessed and can be fed again or
// compared against the output.
juce::AudioBuffer<float> run (Kelvaro2AudioProcessor& p, juce::AudioBuffer<float> b)
{
    juce::MidiBuffer midi;
    p.processBlock (b, midi);
    return b;
}

// Returns the largest absolute sample difference. It walks a's channels and samples, so b must be
// at least that large.
float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float d = 0.0f;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            d = std::max (d, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
    return d;
}

// Returns false at the first NaN or infinity, or at the first sample whose magnitude exceeds
// limit.
bool allFinite (const juce::AudioBuffer<float>& b, float limit)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (ch, i)) || std::abs (b.getSample (ch, i)) > limit)
                return false;
    return true;
}
} // namespace

TEST (Processing, PassesAudioUntouchedWhenOffOrFullyDry)
{
    // The first two cases are disabled, and the last two are enabled with vent 0. All four must
    // give bit-identical output over four consecutive blocks, not only the first one.
    const Settings cases[] = {
        { 149, 2, 1.0f, 1.0f, false },
        { 99, 3, 0.3f, 0.5f, false },
        { 99, 0, 0.0f, 0.7f, true },
        { 149, 3, 0.0f, 0.0f, true },
    };
    const auto input = noise (2, blockSize, 0.8f);
    for (const auto& s : cases)
    {
        auto p = makeProcessor (s);
        for (int block = 0; block < 4; ++block)
            EXPECT_EQ (maxDifference (run (*p, input), input), 0.0f) << "speed " << s.speed << " mode " << s.mode;
    }
}

TEST (Processing, RestIsTransparentInEveryMode)
{
    // Speed 0, no duct: LOW/MED/HIGH only pass the 22 kHz low-pass, SPARK adds nothing.
    for (int mode = 0; mode < 4; ++mode)
        for (double f : { 100.0, 1000.0, 10000.0, 20000.0 })
        {
            // { 0, mode } leaves vent at 1 and shape at 0, so this measures the fully wet path at
            // speed 0 against unity gain within 0.01 dB.
            auto p = makeProcessor ({ 0, mode }, 44100.0);
            EXPECT_NEAR (toDecibels (measureGain (*p, f, 44100.0, 0.5f)), 0.0, 0.01) << "mode " << mode << " at " << f;
        }
}

TEST (Processing, QuietSinesFollowTheResponseModel)
{
    // At -40 dBFS the saturators are negligible, so the engine's steady-state
    // gain must match the response model of the same settings.
    struct Case
    {
        int speed, mode;
        float shape;
    };
    const Case cases[] = { { 50, 0, 0.0f }, { 99, 1, 0.3f }, { 99, 2, 1.0f }, { 149, 2, 0.0f }, { 30, 1, 0.6f } };
    for (const auto& c : cases)
        for (double f : { 60.0, 400.0, 1500.0, 4000.0, 9000.0, 15000.0 })
        {
            auto p = makeProcessor ({ c.speed, c.mode, 1.0f, c.shape });
            double model = 0.0;
            // Fills one model gain for the single frequency f. Both gains are compared in dB, with
            // a tolerance of 0.05 dB.
            computeResponse (sr, c.speed, c.mode, c.shape, &f, &model, 1);
            EXPECT_NEAR (toDecibels (measureGain (*p, f, sr, 0.01f)), toDecibels (model), 0.05)
                << "speed " << c.speed << " mode " << c.mode << " shape " << c.shape << " at " << f << " Hz";
        }
}

TEST (Processing, SparkLiftsQuietHighsMoreThanLoudOnes)
{
    auto quiet = makeProcessor ({ 99, 3 });
    auto loud = makeProcessor ({ 99, 3 });
    // At amplitude 0.001 the 12 kHz gain must exceed 8 dB. At full scale it must be at least 6 dB
    // below the quiet figure.
    const double quietGain = toDecibels (measureGain (*quiet, 12000.0, sr, 0.001f));
    const double loudGain = toDecibels (measureGain (*loud, 12000.0, sr, 1.0f));
    EXPECT_GT (quietGain, 8.0);
    EXPECT_LT (loudGain, quietGain - 6.0);

    // Low frequencies are left (almost) alone.
    auto low = makeProcessor ({ 99, 3 });
    EXPECT_NEAR (toDecibels (measureGain (*low, 200.0, sr, 0.001f)), 0.0, 0.1);
}

TEST (Processing, HalfVentIsTheMeanOfWetAndDry)
{
    const auto input = noise (2, blockSize, 0.7f);
    // Both processors use shape 0.4 and differ only in vent. Over three blocks, so filter state
    // carries across, each channel-1 sample at vent 0.5 must be within 1e-6 of the average of the
    // wet output and the input.
    auto wet = makeProcessor ({ 99, 2, 1.0f, 0.4f });
    auto half = makeProcessor ({ 99, 2, 0.5f, 0.4f });
    for (int block = 0; block < 3; ++block)
    {
        const auto processed = run (*wet, input);
        const auto mixed = run (*half, input);
        for (int i = 0; i < blockSize; ++i)
            ASSERT_NEAR (mixed.getSample (1, i), 0.5f * (processed.getSample (1, i) + input.getSample (1, i)), 1.0e-6f);
    }
}

TEST (Processing, ChannelsKeepIndependentStates)
{
    // Left carries noise, right silence: the right channel must stay silent.
    for (int mode = 0; mode < 4; ++mode)
    {
        auto p = makeProcessor ({ 99, mode, 1.0f, 0.5f });
        auto input = noise (2, blockSize, 0.9f);
        // Only channel 1 is cleared. Its peak must stay exactly 0 while channel 0 stays above 0.1;
        // any state or output shared between channels would break that.
        input.clear (1, 0, blockSize);
        for (int block = 0; block < 4; ++block)
        {
            const auto out = run (*p, input);
            EXPECT_EQ (out.getMagnitude (1, 0, blockSize), 0.0f) << "mode " << mode;
            EXPECT_GT (out.getMagnitude (0, 0, blockSize), 0.1f);
        }
    }
}

TEST (Processing, MonoLayoutProcessesOneChannel)
{
    Kelvaro2AudioProcessor p;
    // Uses ASSERT so the gain check does not run on a layout the processor refused.
    ASSERT_TRUE (kelvaro::test::setMonoLayout (p));
    p.prepareToPlay (sr, blockSize);
    apply (p, { 99, 1, 0.5f });
    // More than 1 dB of gain at 12 kHz on the single channel shows it is processed and not passed
    // straight through.
    EXPECT_GT (toDecibels (kelvaro::test::measureGain (p, 12000.0, sr, 0.01f)), 1.0);
}

TEST (Processing, RedesignOnlyWhenSettingsMove)
{
    KelvEngine engine;
    engine.prepare (sr, 2);
    juce::AudioBuffer<float> buffer (2, 16);
    buffer.clear();

    engine.process (juce::dsp::AudioBlock<float> (buffer), 10, 1, 0.5f);
    EXPECT_EQ (engine.lastSpeed, 10);
    EXPECT_FLOAT_EQ (engine.lastShape, 0.5f);

    // A shape step of 0.00005 leaves lastShape at 0.5, while the 0.01 step below updates it. Tiny
    // moves therefore do not count as a change.
    engine.process (juce::dsp::AudioBlock<float> (buffer), 10, 1, 0.50005f);
    EXPECT_FLOAT_EQ (engine.lastShape, 0.5f);

    engine.process (juce::dsp::AudioBlock<float> (buffer), 10, 1, 0.51f);
    EXPECT_FLOAT_EQ (engine.lastShape, 0.51f);

    // Out-of-range settings are clamped before they are compared.
    engine.process (juce::dsp::AudioBlock<float> (buffer), 400, -2, -1.0f);
    // Speed 400 becomes 149, mode -2 becomes 0, and shape -1 becomes 0.
    EXPECT_EQ (engine.lastSpeed, 149);
    EXPECT_EQ (engine.lastMode, 0);
    EXPECT_FLOAT_EQ (engine.lastShape, 0.0f);
}

TEST (Processing, ModeChangesClearTheOtherPathsState)
{
    KelvEngine engine;
    engine.prepare (sr, 2);
    auto loud = noise (2, blockSize, 1.0f);

    engine.process (juce::dsp::AudioBlock<float> (loud), 99, 3, 0.0f);
    // Loud noise in mode 3 leaves a positive envelope. A single block in mode 1 must then zero the
    // envelope on both channels.
    EXPECT_GT (engine.envelope[0], 0.0f);

    engine.process (juce::dsp::AudioBlock<float> (loud), 99, 1, 0.0f);
    EXPECT_EQ (engine.envelope[0], 0.0f);
    EXPECT_EQ (engine.envelope[1], 0.0f);
}

TEST (Processing, NonFiniteInputDoesNotOutliveItsBlock)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    for (int mode = 0; mode < 4; ++mode)
        for (float value : bad)
        {
            auto p = makeProcessor ({ 99, mode, 0.8f, 0.3f });
            auto fresh = makeProcessor ({ 99, mode, 0.8f, 0.3f });
            auto poisoned = noise (2, blockSize, 0.5f);
            // Places one non-finite value on each channel, at different positions in the block.
            poisoned.setSample (0, 100, value);
            poisoned.setSample (1, 500, value);
            run (*p, poisoned);

            // The next clean block comes out exactly as from a fresh instance.
            const auto clean = noise (2, blockSize, 0.5f, 99);
            const auto out = run (*p, clean);
            EXPECT_TRUE (allFinite (out, 4.0f)) << "mode " << mode;
            // Exact equality with a fresh instance means no trace of the bad block survives in
            // filter or envelope state. The allFinite check also caps the output magnitude at 4.
            EXPECT_EQ (maxDifference (out, run (*fresh, clean)), 0.0f) << "mode " << mode;
        }
}

TEST (Processing, LowSampleRatesStayFiniteAndStable)
{
    for (double rate : { 8000.0, 22050.0 })
        for (int mode = 0; mode < 4; ++mode)
            for (int speed : { 0, 50, 99, 149 })
            {
                auto p = makeProcessor ({ speed, mode, 1.0f, 1.0f }, rate);
                juce::AudioBuffer<float> last;
                // Feeds about one second of noise, a different seed per block: 8000 / 512
                // truncates to 15 blocks and 22050 / 512 to 43.
                for (int block = 0; block < (int) rate / blockSize; ++block)
                    last = run (*p, noise (2, blockSize, 1.0f, block));
                // With shape 1 and full-scale noise, peaks up to 63 are allowed.
                EXPECT_TRUE (allFinite (last, 63.0f)) << rate << " Hz, mode " << mode << ", speed " << speed;

                // Silence after the noise decays: no instability rings on.
                juce::AudioBuffer<float> silence (2, blockSize);
                silence.clear();
                // Feeds the same number of silent blocks. The last block's peak across all
                // channels must then fall below 1e-3.
                for (int block = 0; block < (int) rate / blockSize; ++block)
                    last = run (*p, silence);
                EXPECT_LT (last.getMagnitude (0, blockSize), 1.0e-3f);
            }
}

TEST (Processing, ProcessingBeforePrepareIsFullyWet)
{
    Kelvaro2AudioProcessor p;
    // No prepareToPlay is called. Even though vent 0 is requested, the output must differ from the
    // input by more than 1e-3 and stay finite within 2.
    apply (p, { 99, 2, 0.0f });
    const auto input = noise (2, 256, 0.3f);
    const auto out = run (p, input);
    EXPECT_GT (maxDifference (out, input), 1.0e-3f);
    EXPECT_TRUE (allFinite (out, 2.0f));
}
