// The air plume: soft puffs drifting down through and below the louvres.

#include "surface/KelvUI.h"
#include "unit/AirPlume.h"
#include "unit/PaintPrimitives.h"

#include <cmath>

namespace
{
// Motion and look of one variant; s is the plume intensity, D the danger amount.
struct PlumeStyle
{
    juce::Colour colour, outerColour;                    // outerColour from puff 2 on
    float alphaScale, alphaSlope, alphaOffset, dangerBoost; // A = scale·(slope·s + offset)·(1 + boost·D)
    float rateSlope, rateOffset;                         // k1, k0
    float axSlope, axOffset, fx;                         // ax = slope·s + offset
    float aySlope, ayOffset, fy;
    float m1, m0, q1, q0;                                // size σ = (m1·size + m0)·(q1·s + q0)
    float g1, g0, gamma;                                 // a = A·(g1·size + g0)·(1 − u)^γ
    int puffs;
    float puffAlpha;                                     // alpha_i = puffAlpha·a / (i + 1)
    float grow, widthScale, heightScale;                 // Wi = (1 + grow·i)·widthScale·σ
    float dxStep, dxBase, dxParticle, dxPhase;           // dxi = (step·i + base)·sin(particle·p.phase + phase·φ)
    float dyStep, dyBase, dyParticle, dyPhase;           // dyi = (step·i + base)·cos(particle·p.phase + phase·φ)
};

const juce::Colour darkAir = juce::Colour (0xffbfe8f3).withSaturation (0.28f).withBrightness (0.82f);
const juce::Colour sparkOuter = juce::Colour (gold).withSaturation (0.4f).withBrightness (0.9f);

// Indexed by PlumeVariant: light, dark, retro, danger, spark. Light puffs are
// round, centred and do not fade on their way down (gamma 0).
const PlumeStyle plumeStyles[] = {
    { juce::Colour (0xff62d6ff), juce::Colour (0xff62d6ff), 0.12f, 0.95f, 0.15f, 0.0f, 0.55f, 0.3f,
      12.0f, 4.0f, 2.2f, 8.0f, 3.0f, 1.8f, 50.0f, 16.0f, 0.7f, 0.55f, 0.7f, 0.35f, 0.0f,
      3, 0.55f, 0.35f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    { darkAir, darkAir, 0.11f, 0.95f, 0.1f, 0.2f, 0.46f, 0.24f,
      10.0f, 3.0f, 2.0f, 7.0f, 2.0f, 1.6f, 54.0f, 18.0f, 0.72f, 0.5f, 0.64f, 0.18f, 1.35f,
      6, 0.36f, 0.42f, 1.75f, 0.95f, 3.8f, 2.0f, 1.7f, 0.7f, 2.3f, 1.0f, 1.3f, 0.6f },
    { juce::Colour (0xff8abfa0), juce::Colour (0xff8abfa0), 0.1f, 0.9f, 0.1f, 0.0f, 0.46f, 0.24f,
      10.0f, 3.0f, 2.0f, 7.0f, 2.0f, 1.6f, 54.0f, 18.0f, 0.72f, 0.5f, 0.64f, 0.18f, 1.35f,
      6, 0.36f, 0.42f, 1.75f, 0.95f, 3.8f, 2.0f, 1.7f, 0.7f, 2.3f, 1.0f, 1.3f, 0.6f },
    { juce::Colour (0xffff4020), juce::Colour (0xffff4020), 0.13f, 0.95f, 0.1f, 0.3f, 0.46f, 0.24f,
      10.0f, 3.0f, 2.0f, 7.0f, 2.0f, 1.6f, 54.0f, 18.0f, 0.72f, 0.5f, 0.64f, 0.18f, 1.35f,
      6, 0.36f, 0.42f, 1.75f, 0.95f, 3.8f, 2.0f, 1.7f, 0.7f, 2.3f, 1.0f, 1.3f, 0.6f },
    { juce::Colour (gold), sparkOuter, 0.13f, 0.95f, 0.05f, 0.0f, 0.52f, 0.28f,
      11.0f, 3.0f, 2.4f, 8.0f, 2.0f, 1.8f, 48.0f, 16.0f, 0.7f, 0.45f, 0.65f, 0.2f, 1.2f,
      5, 0.32f, 0.38f, 1.6f, 0.85f, 3.5f, 2.0f, 1.7f, 0.8f, 2.0f, 1.0f, 1.3f, 0.7f },
};

constexpr float minimumIntensity = 0.005f;
constexpr float startShare = 0.36f, travelShare = 1.14f;

// What one paint shares between all particles.
struct PlumeFrame
{
    float intensity, phi, baseAlpha;
};

// A particle at (px, py) on its path, u of the way down, as one soft cloud of puffs.
void drawParticle (juce::Graphics& g, const PlumeStyle& st, const PlumeFrame& frame, const Particle& p,
                   float px, float py, float u)
{
    const float intensity = frame.intensity, phi = frame.phi;
    const float cx = px + (st.axSlope * intensity + st.axOffset) * std::sin (st.fx * phi + p.phase);
    const float cy = py + (st.aySlope * intensity + st.ayOffset) * std::cos (st.fy * phi + p.phase);
    const float sigma = (st.m1 * p.size + st.m0) * (st.q1 * intensity + st.q0);
    const float a = frame.baseAlpha * (st.g1 * p.size + st.g0) * std::pow (1.0f - u, st.gamma);

    const float sx = std::sin (st.dxParticle * p.phase + st.dxPhase * phi);
    const float cyw = std::cos (st.dyParticle * p.phase + st.dyPhase * phi);

    for (int i = 0; i < st.puffs; ++i)
    {
        const float fi = (float) i;
        const float grow = 1.0f + st.grow * fi;
        const float w = grow * st.widthScale * sigma, h = grow * st.heightScale * sigma;
        const float dx = (st.dxStep * fi + st.dxBase) * sx;
        const float dy = (st.dyStep * fi + st.dyBase) * cyw;

        // Most outer puffs fade below one step of 8-bit alpha; filling them would change no pixel.
        const auto colour = (i >= 2 ? st.outerColour : st.colour).withAlpha (st.puffAlpha * a / (fi + 1.0f));
        if (colour.getAlpha() == 0)
            continue;

        const juce::Rectangle<float> puff { cx + dx - w / 2.0f, cy + dy - h / 2.0f, w, h };
        ConfineTo confined (g, puff);
        g.setColour (colour);
        g.fillEllipse (puff);
    }
}
} // namespace

PlumeVariant choosePlumeVariant (int mode, bool dangerMode, bool darkTheme, bool retroTheme) noexcept
{
    if (mode == kelvaro::rules::spark) return PlumeVariant::spark;
    if (dangerMode) return PlumeVariant::danger;
    if (! darkTheme && ! retroTheme) return PlumeVariant::light;
    if (retroTheme) return PlumeVariant::retro;
    return PlumeVariant::dark;
}

void KelvUI::drawAirPlume (juce::Graphics& g, juce::Rectangle<float> middle, float intensity, float danger)
{
    if (intensity < minimumIntensity)
        return;

    const auto& st = plumeStyles[(size_t) choosePlumeVariant (mode, dangerMode, darkTheme, retroTheme)];
    const float travel = std::max (travelShare * middle.getHeight(), 0.0f);
    const float startY = middle.getY() + startShare * middle.getHeight();
    const PlumeFrame frame { intensity, animPhase,
                             st.alphaScale * (st.alphaSlope * intensity + st.alphaOffset) * (1.0f + st.dangerBoost * danger) };

    for (const auto& p : particles)
    {
        const float u = std::fmod ((st.rateSlope * p.speed + st.rateOffset) * frame.phi + p.y, 1.0f);
        const float py = startY + u * travel;
        const float px = middle.getX() + middle.getWidth() * p.x;
        drawParticle (g, st, frame, p, px, py, u);
    }
}
