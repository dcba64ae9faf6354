#include "engine/AirRules.h"
#include "engine/FastTanh.h"
#include "engine/FilterState.h"
#include "engine/KelvEngine.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sr = 48000.0;

juce::AudioBuffer<float> noise (int samples, float amplitude, int seed)
{
    juce::AudioBuffer<float> b (2, samples);
    juce::Random r (seed);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, amplitude * (2.0f * r.nextFloat() - 1.0f));
    return b;
}

// A biquad's state is zero exactly when it answers two zero samples with zeros.
// (Consumes the state; use as the last look at a filter.)
bool atRest (KelvEngine::Filter& f)
{
    return std::fpclassify (f.processSample (0.0f)) == FP_ZERO && std::fpclassify (f.processSample (0.0f)) == FP_ZERO;
}

// The stages as plain JUCE filters run one after another over the block, with
// std::tanh: the reference the engine's faster loop must reproduce.
struct ReferenceChannel
{
    juce::dsp::IIR::Filter<float> duct, shelf, air, dip, lowPass;

    void design (int speed, int mode, float shape)
    {
        const auto eq = kelvaro::design::equaliser (sr, speed, mode);
        duct.coefficients = new juce::dsp::IIR::Coefficients<float> (kelvaro::design::ductBell (sr, shape));
        shelf.coefficients = new juce::dsp::IIR::Coefficients<float> (eq.shelf);
        air.coefficients = new juce::dsp::IIR::Coefficients<float> (eq.airBell);
        dip.coefficients = new juce::dsp::IIR::Coefficients<float> (eq.dip);
        lowPass.coefficients = new juce::dsp::IIR::Coefficients<float> (eq.lowPass);
    }

    void process (float* x, int n, float base)
    {
        for (int i = 0; i < n; ++i)
            x[i] = 0.06f * base * std::tanh (x[i]) + (1.0f - 0.06f * base) * x[i];
        float* channels[] = { x };
        juce::dsp::AudioBlock<float> block (channels, 1, (size_t) n);
        for (auto* f : { &duct, &shelf, &air, &dip, &lowPass })
        {
            f->process (juce::dsp::ProcessContextReplacing<float> (block));
            f->snapToZero();
        }
        const float d = 0.08f * base;
        for (int i = 0; i < n; ++i)
            x[i] = d * std::tanh (x[i] + 0.1f * x[i] * std::abs (x[i])) + (1.0f - d) * x[i];
    }
};
} // namespace

TEST (Engine, PreparedState)
{
    KelvEngine engine;
    EXPECT_EQ (engine.sampleRate, 44100.0);
    EXPECT_EQ (engine.lastMode, -1);
    // A host may process before preparing: every stage already has its two
    // states, zeroed, for the block loops to read.
    for (const auto* stage : { engine.shelf, engine.airBell, engine.dip, engine.ductBell, engine.lowPass, engine.sparkHighPass })
        for (int ch = 0; ch < KelvEngine::maxChannels; ++ch)
        {
            ASSERT_EQ (kelvaro::filterstate::orderOf (stage[ch]), 2u);
            EXPECT_EQ (kelvaro::filterstate::stateOf (stage[ch])[0], 0.0f);
            EXPECT_EQ (kelvaro::filterstate::stateOf (stage[ch])[1], 0.0f);
        }

    engine.prepare (sr, 2);
    EXPECT_EQ (engine.sampleRate, sr);
    EXPECT_EQ (engine.lastSpeed, 0);
    EXPECT_EQ (engine.lastMode, 0);
    EXPECT_FLOAT_EQ (engine.lastShape, 0.0f);
    // One-pole coefficients of 5 ms and 80 ms.
    EXPECT_FLOAT_EQ (engine.attackCoeff, std::exp (-1.0f / 240.0f));
    EXPECT_FLOAT_EQ (engine.releaseCoeff, std::exp (-1.0f / 3840.0f));
}

TEST (Engine, ModeChangesClearExactlyTheNamedStates)
{
    KelvEngine engine;
    engine.prepare (sr, 2);

    // MED, then SPARK: the four equaliser stages are cleared, the duct bell keeps its state.
    auto b = noise (512, 0.8f, 1);
    engine.process (juce::dsp::AudioBlock<float> (b), 99, 1, 0.5f);
    engine.updateCoefficients (99, 3, 0.5f);
    for (auto* stage : { engine.shelf, engine.airBell, engine.dip, engine.lowPass })
        EXPECT_TRUE (atRest (stage[0]) && atRest (stage[1]));
    EXPECT_FALSE (atRest (engine.ductBell[0]));

    // SPARK, then MED: the SPARK high-passes and envelopes are cleared, the equaliser keeps its state.
    engine.prepare (sr, 2);
    b = noise (512, 0.8f, 2);
    engine.process (juce::dsp::AudioBlock<float> (b), 99, 1, 0.5f);
    b = noise (512, 0.8f, 3);
    engine.process (juce::dsp::AudioBlock<float> (b), 99, 3, 0.5f);
    ASSERT_GT (engine.envelope[1], 0.0f);
    engine.updateCoefficients (99, 1, 0.5f);
    EXPECT_EQ (engine.envelope[0], 0.0f);
    EXPECT_EQ (engine.envelope[1], 0.0f);
    EXPECT_TRUE (atRest (engine.sparkHighPass[0]) && atRest (engine.sparkHighPass[1]));
    EXPECT_FALSE (atRest (engine.ductBell[1]));

    // A speed change within a mode clears nothing.
    engine.prepare (sr, 2);
    b = noise (512, 0.8f, 4);
    engine.process (juce::dsp::AudioBlock<float> (b), 50, 2, 0.0f);
    engine.updateCoefficients (60, 2, 0.0f);
    EXPECT_FALSE (atRest (engine.shelf[0]));
}

TEST (Engine, EqualiserMatchesStageByStageReference)
{
    struct Case
    {
        int speed, mode;
        float shape;
    };
    const Case cases[] = { { 0, 0, 0.0f }, { 40, 0, 0.2f }, { 99, 1, 0.5f }, { 149, 2, 1.0f } };
    for (const auto& c : cases)
    {
        KelvEngine engine;
        engine.prepare (sr, 2);
        ReferenceChannel reference;
        reference.design (c.speed, c.mode, c.shape);

        float worst = 0.0f, peak = 0.0f;
        for (int block = 0; block < 20; ++block)
        {
            auto b = noise (300 + block, 1.0f, block);
            juce::AudioBuffer<float> expected;
            expected.makeCopyOf (b);
            engine.process (juce::dsp::AudioBlock<float> (b), c.speed, c.mode, c.shape);
            reference.process (expected.getWritePointer (0), expected.getNumSamples(),
                               kelvaro::rules::baseAmount ((float) c.speed));
            for (int i = 0; i < b.getNumSamples(); ++i)
                worst = std::max (worst, std::abs (b.getSample (0, i) - expected.getSample (0, i)));
            peak = std::max (peak, expected.getMagnitude (0, 0, expected.getNumSamples()));
        }
        // The faster tanh may differ by 1e-6 of full scale, which the filters then scale.
        EXPECT_LT (worst, 2.0e-6f * std::max (1.0f, peak)) << "speed " << c.speed << " mode " << c.mode;
    }
}

TEST (Engine, FastTanhStaysWithinOneMillionthOfTanh)
{
    float worst = 0.0f;
    for (int i = -2000000; i <= 2000000; ++i)
    {
        const float x = (float) i * 1.0e-5f * (1.0f + std::abs ((float) i) * 1.0e-5f); // dense near 0, out to +-420
        worst = std::max (worst, std::abs (kelvaro::fastTanh (x) - std::tanh (x)));
    }
    EXPECT_LT (worst, 1.0e-6f);
    EXPECT_NEAR (kelvaro::fastTanh (std::numeric_limits<float>::infinity()), 1.0f, 1.0e-6f);
    EXPECT_NEAR (kelvaro::fastTanh (-std::numeric_limits<float>::max()), -1.0f, 1.0e-6f);
    EXPECT_TRUE (std::isnan (kelvaro::fastTanh (std::numeric_limits<float>::quiet_NaN())));
}
