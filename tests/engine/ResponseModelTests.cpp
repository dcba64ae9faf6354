/*
 * Checks computeResponse, which fills an array of linear magnitudes for a speed, mode, shape and
 * list of frequencies. The tests compare those magnitudes, in decibels, with fixed points, check
 * that they rise with speed, and check how out-of-range inputs are clamped. They also check the
 * 512-point write limit and that the values stay finite at low sample rates.
 */
#include "engine/ResponseModel.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// The display's grid: 512 points, logarithmic from 20 Hz to 20 kHz.
std::vector<double> displayGrid()
{
    std::vector<double> f (512);
    for (int k = 0; k < 512; ++k)
        f[(size_t) k] = 20.0 * std::pow (1000.0, k / 511.0);
    return f;
}

double responseDb (double sr, int speed, int mode, float shape, double frequency)
{
    double magnitude = 0.0;
    computeResponse (sr, speed, mode, shape, &frequency, &magnitude, 1);
    return juce::Decibels::gainToDecibels (magnitude, -300.0);
}
} // namespace

TEST (ResponseModel, FlatAtRest)
{
    const auto f = displayGrid();
    std::vector<double> m (512);
    for (int mode = 0; mode < 4; ++mode)
    {
        computeResponse (44100.0, 0, mode, 0.0f, f.data(), m.data(), 512);
        for (double v : m)
            ASSERT_NEAR (juce::Decibels::gainToDecibels (v), 0.0, mode == 3 ? 1.0e-6 : 0.01) << "mode " << mode;
    }
}

TEST (ResponseModel, NamedPoints)
{
    struct Case
    {
        int speed, mode;
        float shape;
        double frequency, expectedDb, tolerance;
    };
    // Speed 400 and mode 9 clamp to 149 and SPARK, so they must match the speed-149 SPARK point;
    // shapes -3 and 5 clamp to 0 and 1.
    const Case cases[] = {
        // SPARK at full speed: the 9 kHz band added once more at up to +10 dB.
        { 99, 3, 0.0f, 20000.0, 20.0 * std::log10 (4.16), 0.05 },
        { 99, 3, 0.0f, 9000.0, 20.0 * std::log10 (3.21), 0.05 },
        { 99, 3, 0.0f, 1000.0, 20.0 * std::log10 (1.03), 0.05 },
        // The danger range adds nothing in SPARK.
        { 149, 3, 0.0f, 20000.0, 20.0 * std::log10 (4.16), 0.05 },
        // Duct fully open: a broad 2.2 dB dip at 300 Hz in every mode.
        { 0, 0, 1.0f, 300.0, -2.2, 0.01 },
        { 0, 3, 1.0f, 300.0, -2.2, 0.01 },
        { 0, 2, 1.0f, 5000.0, 0.0, 0.1 },
        // Unclamped inputs are clamped.
        { 400, 9, 0.0f, 20000.0, 20.0 * std::log10 (4.16), 0.05 },
        { 0, 0, -3.0f, 1500.0, 0.0, 0.01 },
        { 0, 0, 5.0f, 300.0, -2.2, 0.01 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (responseDb (44100.0, c.speed, c.mode, c.shape, c.frequency), c.expectedDb, c.tolerance)
            << "speed " << c.speed << " mode " << c.mode << " shape " << c.shape << " at " << c.frequency;
}

TEST (ResponseModel, BoostGrowsWithSpeedInEveryStaticMode)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        // Starting below 0 dB lets speed 0, which sits near 0 dB, pass the strict rise check.
        double previous = -1.0;
        for (int speed : { 0, 25, 50, 75, 99, 124, 149 })
        {
            const double atTenK = responseDb (48000.0, speed, mode, 0.0f, 10000.0);
            EXPECT_GT (atTenK, previous) << "mode " << mode << " speed " << speed;
            previous = atTenK;
        }
    }
}

TEST (ResponseModel, WritesAtMost512AndNothingForEmptyRequests)
{
    // No magnitude can be -7, so that value marks the cells the call left alone: of 600 requested
    // points, only the first 512 may be written.
    std::vector<double> f (600, 1000.0), m (600, -7.0);
    computeResponse (44100.0, 50, 1, 0.2f, f.data(), m.data(), 600);
    EXPECT_NE (m[511], -7.0);
    EXPECT_EQ (m[512], -7.0);
    EXPECT_EQ (m[599], -7.0);

    std::vector<double> untouched (4, -7.0);
    computeResponse (44100.0, 50, 1, 0.2f, f.data(), untouched.data(), 0);
    // A zero or negative count must write nothing at all.
    computeResponse (44100.0, 50, 1, 0.2f, f.data(), untouched.data(), -5);
    for (double v : untouched)
        EXPECT_EQ (v, -7.0);
}

TEST (ResponseModel, FiniteAtLowSampleRates)
{
    std::vector<double> f { 20.0, 1000.0, 3000.0, 3999.0, 10000.0 }, m (f.size());
    for (double sr : { 8000.0, 22050.0 })
        for (int mode = 0; mode < 4; ++mode)
            for (int speed : { 0, 99, 149 })
            {
                // At 8 kHz Nyquist is 4 kHz, so 10 kHz is dropped and 3999 Hz is the highest
                // point; at 22050 Hz all five lie below 11025 Hz.
                const int n = sr < 10000.0 ? 4 : 5; // stay below Nyquist
                computeResponse (sr, speed, mode, 1.0f, f.data(), m.data(), n);
                for (int i = 0; i < n; ++i)
                    EXPECT_TRUE (std::isfinite (m[(size_t) i]) && m[(size_t) i] < 100.0) << sr << " " << mode;
            }
}
