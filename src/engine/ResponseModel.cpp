/*
 * Builds the magnitude curve of the engine's filter designs at the given frequencies by evaluating
 * each design's response with JUCE and multiplying the results together. Inputs are clamped the
 * way the engine clamps them, so the curve matches the designs it runs. In SPARK the high-pass
 * lift is added to unity with the envelope at zero, then scaled by the duct bell.
 */
#include "engine/ResponseModel.h"

#include "engine/AirRules.h"
#include "engine/FilterDesign.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr int maxPoints = 512;

void multiplyByMagnitude (const kelvaro::design::Biquad& design, double sampleRate,
                          const double* frequencies, double* magnitudes, int n)
{
    const juce::dsp::IIR::Coefficients<float> coefficients (design);
    // Sized to maxPoints; callers pass an n already capped there.
    double stage[maxPoints];
    coefficients.getMagnitudeForFrequencyArray (frequencies, stage, (size_t) n, sampleRate);
    for (int i = 0; i < n; ++i)
        magnitudes[i] *= stage[i];
}
} // namespace

void computeResponse (double sampleRate, int speed, int mode, float shape,
                      const double* frequencies, double* magnitudes, int count)
{
    const int n = std::min (count, maxPoints);
    if (n <= 0)
        return;

    speed = juce::jlimit (0, kelvaro::rules::maxSpeed, speed);
    mode = juce::jlimit (0, kelvaro::rules::numModes - 1, mode);
    const auto duct = kelvaro::design::ductBell (sampleRate, juce::jlimit (0.0f, 1.0f, shape));

    std::fill (magnitudes, magnitudes + n, 1.0);

    if (mode == kelvaro::rules::spark)
    {
        const double gain = kelvaro::design::sparkGain (speed);
        const juce::dsp::IIR::Coefficients<float> highPass (kelvaro::design::sparkHighPass (sampleRate));
        double lift[maxPoints];
        highPass.getMagnitudeForFrequencyArray (frequencies, lift, (size_t) n, sampleRate);
        for (int i = 0; i < n; ++i)
            magnitudes[i] = 1.0 + gain * lift[i];
        multiplyByMagnitude (duct, sampleRate, frequencies, magnitudes, n);
        return;
    }

    const auto eq = kelvaro::design::equaliser (sampleRate, speed, mode);
    // Magnitudes multiply, so the order here need not match the engine's, which runs the duct bell
    // first.
    for (const auto* design : { &eq.shelf, &eq.airBell, &eq.dip, &duct, &eq.lowPass })
        multiplyByMagnitude (*design, sampleRate, frequencies, magnitudes, n);
}
