/*
 * Checks each designed biquad by reading its magnitude at chosen frequencies through JUCE's IIR
 * coefficients: the boost law per speed, the duct bell's centre and depth, the equaliser's shelf,
 * air bell, dip and low-pass per mode, and the frequency cap. The stage tests expect the boost
 * law's gains, so a change to boostDecibels shows up in several of them.
 */
#include "engine/FilterDesign.h"
#include "engine/ResponseModel.h"

#include <juce_dsp/juce_dsp.h>
#include <gtest/gtest.h>

using namespace kelvaro::design;

namespace
{
double magnitudeDb (const Biquad& design, double frequency, double sampleRate)
{
    // Converting to JUCE coefficients gives the same response a JUCE filter built from the design
    // would have; the -300 dB floor keeps a zero gain finite.
    const juce::dsp::IIR::Coefficients<float> c (design);
    return juce::Decibels::gainToDecibels (c.getMagnitudeForFrequency (frequency, sampleRate), -300.0);
}
} // namespace

TEST (FilterDesign, BoostLawAtNamedSpeeds)
{
    // Speed 99 gives the +5.75 dB that the stage tests expect; 124 and 149 test the range past it.
    const std::pair<int, double> cases[] = { { 0, 0.0 },    { 25, 0.681 },  { 50, 1.995 },  { 75, 3.739 },
                                             { 99, 5.750 }, { 124, 9.375 }, { 149, 13.875 } };
    for (auto [speed, dB] : cases)
        EXPECT_NEAR (boostDecibels (speed), dB, 0.001) << "speed " << speed;
}

TEST (FilterDesign, DuctBellCentreAndDepth)
{
    struct Case
    {
        float shape;
        double centre, depthDb;
    };
    // Centres fall geometrically from 1500 to 300 Hz, and the depth is -2.2 dB times the square
    // root of shape. At 0.25 that is 1500 × 0.2^0.25 ≈ 1003.1 Hz and -2.2 × 0.5 = -1.1 dB. A shape
    // of 0.00005 must still give no dip.
    const Case cases[] = {
        { 0.0f, 1500.0, 0.0 },      { 0.00005f, 1500.0, 0.0 },  { 0.25f, 1003.1, -1.1 },
        { 0.5f, 670.8, -1.556 },    { 0.75f, 448.6, -1.905 },   { 1.0f, 300.0, -2.2 },
    };
    for (const auto& c : cases)
    {
        const auto bell = ductBell (48000.0, c.shape);
        SCOPED_TRACE (c.shape);
        EXPECT_NEAR (magnitudeDb (bell, c.centre, 48000.0), c.depthDb, 0.01);
        // The centre is the deepest point: a third of an octave away is shallower.
        if (c.depthDb < 0.0)
        {
            EXPECT_GT (magnitudeDb (bell, c.centre * 1.26, 48000.0), c.depthDb + 0.01);
            EXPECT_GT (magnitudeDb (bell, c.centre / 1.26, 48000.0), c.depthDb + 0.01);
        }
        EXPECT_NEAR (magnitudeDb (bell, 20.0, 48000.0), 0.0, 0.1);
    }
}

TEST (FilterDesign, EqualiserStagesPerMode)
{
    // At speed 99: shelf and air bell at +5.75 dB, dip at -2 dB, and the
    // low-pass (Q 0.6) 4.44 dB down at its cutoff.
    struct Case
    {
        int mode;
        double shelf, air, dip, cutoff;
    };
    const Case cases[] = {
        { 0, 6000.0, 14000.0, 7000.0, 21125.0 },
        { 1, 4500.0, 11000.0, 5500.0, 20075.0 },
        { 2, 3200.0, 8000.0, 4000.0, 18500.0 },
    };
    const double sr = 96000.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        const auto eq = equaliser (sr, 99, c.mode);
        // 47900 Hz lies just under Nyquist at 96 kHz, where the shelf has reached its full gain.
        EXPECT_NEAR (magnitudeDb (eq.shelf, 47900.0, sr), 5.750, 0.1);
        EXPECT_NEAR (magnitudeDb (eq.shelf, 20.0, sr), 0.0, 0.1);
        EXPECT_NEAR (magnitudeDb (eq.airBell, c.air, sr), 5.750, 0.01);
        EXPECT_NEAR (magnitudeDb (eq.dip, c.dip, sr), -2.0, 0.01);
        EXPECT_NEAR (magnitudeDb (eq.lowPass, c.cutoff, sr), 20.0 * std::log10 (0.6), 0.01);
        EXPECT_NEAR (magnitudeDb (eq.lowPass, 1000.0, sr), 0.0, 0.01);
    }
}

TEST (FilterDesign, DangerRangeRaisesOnlyTheBoost)
{
    const double sr = 48000.0;
    const auto normal = equaliser (sr, 99, 2);
    const auto danger = equaliser (sr, 149, 2);
    EXPECT_NEAR (magnitudeDb (danger.airBell, 8000.0, sr), 13.875, 0.01);
    // Speed 149 must leave the dip and low-pass coefficients exactly as they are at 99.
    EXPECT_EQ (normal.dip, danger.dip);
    EXPECT_EQ (normal.lowPass, danger.lowPass);
}

TEST (FilterDesign, SpeedZeroIsFlatButTheLowPass)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        const auto eq = equaliser (44100.0, 0, mode);
        for (double f : { 20.0, 1000.0, 10000.0, 20000.0 })
        {
            EXPECT_NEAR (magnitudeDb (eq.shelf, f, 44100.0), 0.0, 1.0e-4);
            EXPECT_NEAR (magnitudeDb (eq.airBell, f, 44100.0), 0.0, 1.0e-4);
            EXPECT_NEAR (magnitudeDb (eq.dip, f, 44100.0), 0.0, 1.0e-4);
        }
        // 22 kHz sits just under the 22050 Hz Nyquist limit of 44.1 kHz.
        EXPECT_EQ (eq.lowPass, juce::dsp::IIR::ArrayCoefficients<float>::makeLowPass (44100.0, 22000.0f, 0.6f));
    }
}

TEST (FilterDesign, FrequencyCapOnlyActsBelow44k)
{
    EXPECT_EQ (capFrequency (22000.0, 44100.0), 22000.0);
    EXPECT_EQ (capFrequency (22000.0, 192000.0), 22000.0);
    // Below 44.1 kHz a request is pushed under Nyquist, 11025 Hz here, while 1500 Hz at 8 kHz
    // passes unchanged.
    EXPECT_LT (capFrequency (14000.0, 22050.0), 11025.0);
    EXPECT_LT (capFrequency (9000.0, 8000.0), 4000.0);
    EXPECT_EQ (capFrequency (1500.0, 8000.0), 1500.0);
}
