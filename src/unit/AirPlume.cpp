// The air plume: soft puffs drifting down through and below the louvres.

#include "surface/KelvUI.h"
#include "unit/AirPlume.h"
#include "unit/PaintPrimitives.h"

#include <cmath>
#include <iterator>

namespace
{
// How the puffs of one variant move, grow and fade; s is the plume intensity.
struct PlumeMotion
{
    // A particle's share u of its path advances by rateSlope·speed + rateOffset per unit of phi
    // and wraps at 1; in driftMotion a particle of speed 0.5 advances 0.46·0.5 + 0.24 = 0.47 per
    // unit.
    float rateSlope, rateOffset;                         // k1, k0
    // Amplitude in pixels and frequency against phi of the sideways sway of a particle's centre;
    // in lightMotion at intensity 1 the centre swings up to 12 + 4 = 16 px either way.
    float axSlope, axOffset, fx;                         // ax = slope·s + offset
    float aySlope, ayOffset, fy;
    // For a light particle of size 0.5 at intensity 1, σ = (50·0.5 + 16)·(0.7 + 0.55) = 41·1.25 ≈
    // 51 px.
    float m1, m0, q1, q0;                                // size σ = (m1·size + m0)·(q1·s + q0)
    // With gamma 0 the factor (1 − u)^γ is 1 for every u, so alpha stays constant; a positive
    // gamma takes it towards 0 as u nears 1.
    float g1, g0, gamma;                                 // a = A·(g1·size + g0)·(1 − u)^γ
    int puffs;
    // Each further puff is fainter: in driftMotion puff 0 gets 0.36·a and puff 5 gets 0.06·a.
    float puffAlpha;                                     // alpha_i = puffAlpha·a / (i + 1)
    // In driftMotion puff 5 is 1 + 0.42·5 = 3.1 times the size of puff 0, and widthScale 1.75
    // against heightScale 0.95 makes it wider than tall.
    float grow, widthScale, heightScale;                 // Wi = (1 + grow·i)·widthScale·σ
    // With every step, base, particle and phase term zero, as in lightMotion, all puffs sit on the
    // particle's centre.
    float dxStep, dxBase, dxParticle, dxPhase;           // dxi = (step·i + base)·sin(particle·p.phase + phase·φ)
    float dyStep, dyBase, dyParticle, dyPhase;           // dyi = (step·i + base)·cos(particle·p.phase + phase·φ)
};

// The colours and strength of one variant; D is the danger amount.
struct PlumeColours
{
    // Puffs 0 and 1 use colour; only the spark variant gives outerColour a different value.
    juce::Colour colour, outerColour;                    // outerColour from puff 2 on
    // For the dark variant at intensity 0.5 and danger 1, A = 0.11·(0.95·0.5 + 0.1)·(1 + 0.2) ≈
    // 0.076.
    float alphaScale, alphaSlope, alphaOffset, dangerBoost; // A = scale·(slope·s + offset)·(1 + boost·D)
};

// motion refers to one of the namespace-scope PlumeMotion constants, which live as long as the
// program.
struct PlumeStyle
{
    PlumeColours colours;
    const PlumeMotion& motion;
};

// Light puffs are round, centred and do not fade on their way down (gamma 0).
constexpr PlumeMotion lightMotion {
    .rateSlope = 0.55f, .rateOffset = 0.3f,
    .axSlope = 12.0f, .axOffset = 4.0f, .fx = 2.2f,
    .aySlope = 8.0f, .ayOffset = 3.0f, .fy = 1.8f,
    .m1 = 50.0f, .m0 = 16.0f, .q1 = 0.7f, .q0 = 0.55f,
    .g1 = 0.7f, .g0 = 0.35f, .gamma = 0.0f,
    .puffs = 3, .puffAlpha = 0.55f,
    .grow = 0.35f, .widthScale = 1.0f, .heightScale = 1.0f,
    .dxStep = 0.0f, .dxBase = 0.0f, .dxParticle = 0.0f, .dxPhase = 0.0f,
    .dyStep = 0.0f, .dyBase = 0.0f, .dyParticle = 0.0f, .dyPhase = 0.0f,
};

// Dark, retro and danger puffs drift alike.
constexpr PlumeMotion driftMotion {
    .rateSlope = 0.46f, .rateOffset = 0.24f,
    .axSlope = 10.0f, .axOffset = 3.0f, .fx = 2.0f,
    .aySlope = 7.0f, .ayOffset = 2.0f, .fy = 1.6f,
    .m1 = 54.0f, .m0 = 18.0f, .q1 = 0.72f, .q0 = 0.5f,
    .g1 = 0.64f, .g0 = 0.18f, .gamma = 1.35f,
    .puffs = 6, .puffAlpha = 0.36f,
    .grow = 0.42f, .widthScale = 1.75f, .heightScale = 0.95f,
    .dxStep = 3.8f, .dxBase = 2.0f, .dxParticle = 1.7f, .dxPhase = 0.7f,
    .dyStep = 2.3f, .dyBase = 1.0f, .dyParticle = 1.3f, .dyPhase = 0.6f,
};

// SPARK puffs: five per particle, fading with gamma 1.2 rather than drift's 1.35.
constexpr PlumeMotion sparkMotion {
    .rateSlope = 0.52f, .rateOffset = 0.28f,
    .axSlope = 11.0f, .axOffset = 3.0f, .fx = 2.4f,
    .aySlope = 8.0f, .ayOffset = 2.0f, .fy = 1.8f,
    .m1 = 48.0f, .m0 = 16.0f, .q1 = 0.7f, .q0 = 0.45f,
    .g1 = 0.65f, .g0 = 0.2f, .gamma = 1.2f,
    .puffs = 5, .puffAlpha = 0.32f,
    .grow = 0.38f, .widthScale = 1.6f, .heightScale = 0.85f,
    .dxStep = 3.5f, .dxBase = 2.0f, .dxParticle = 1.7f, .dxPhase = 0.8f,
    .dyStep = 2.0f, .dyBase = 1.0f, .dyParticle = 1.3f, .dyPhase = 0.7f,
};

const juce::Colour lightAir { 0xff62d6ff };
const juce::Colour darkAir = juce::Colour (0xffbfe8f3).withSaturation (0.28f).withBrightness (0.82f);
const juce::Colour retroAir { 0xff8abfa0 };
const juce::Colour dangerAir { 0xffff4020 };
// Both spark colours come from the shared gold constant; the outer puffs get a desaturated version
// of it.
const juce::Colour sparkAir { gold };
const juce::Colour sparkOuter = sparkAir.withSaturation (0.4f).withBrightness (0.9f);

// Indexed by PlumeVariant: light, dark, retro, danger, spark.
const PlumeStyle plumeStyles[] = {
    { .colours = { .colour = lightAir, .outerColour = lightAir,
                   .alphaScale = 0.12f, .alphaSlope = 0.95f, .alphaOffset = 0.15f, .dangerBoost = 0.0f },
      .motion = lightMotion },
    { .colours = { .colour = darkAir, .outerColour = darkAir,
                   .alphaScale = 0.11f, .alphaSlope = 0.95f, .alphaOffset = 0.1f, .dangerBoost = 0.2f },
      .motion = driftMotion },
    { .colours = { .colour = retroAir, .outerColour = retroAir,
                   .alphaScale = 0.1f, .alphaSlope = 0.9f, .alphaOffset = 0.1f, .dangerBoost = 0.0f },
      .motion = driftMotion },
    { .colours = { .colour = dangerAir, .outerColour = dangerAir,
                   .alphaScale = 0.13f, .alphaSlope = 0.95f, .alphaOffset = 0.1f, .dangerBoost = 0.3f },
      .motion = driftMotion },
    { .colours = { .colour = sparkAir, .outerColour = sparkOuter,
                   .alphaScale = 0.13f, .alphaSlope = 0.95f, .alphaOffset = 0.05f, .dangerBoost = 0.0f },
      .motion = sparkMotion },
};
// Rows must stay in the enum's order; adding a variant without a row fails to compile here.
static_assert (std::size (plumeStyles) == (size_t) PlumeVariant::count);

// Below this intensity visitPlume returns before visiting any particle, so nothing is drawn and
// plumeBounds stays empty.
constexpr float minimumIntensity = 0.005f;
// Paths begin 0.36 of the middle's height below its top and run 1.14 heights, ending half a height
// below it: for a middle at y 0 and 100 high, from 36 to 150.
constexpr float startShare = 0.36f, travelShare = 1.14f;

// What one paint shares between all particles.
struct PlumeFrame
{
    // phi is the animation phase and baseAlpha the variant's strength A; both hold for every
    // particle in one visit.
    float intensity, phi, baseAlpha;
};

// A particle at (px, py) on its path, u of the way down, as one soft cloud of
// puffs: calls puff (rectangle, colour) for each puff that shows.
template <typename PuffFn>
void visitParticle (const PlumeStyle& style, const PlumeFrame& frame, const Particle& p,
                    float px, float py, float u, PuffFn&& puff)
{
    const auto& c = style.colours;
    const auto& m = style.motion;
    const float intensity = frame.intensity, phi = frame.phi;
    // The centre sways around (px, py) on sine and cosine of phi, offset by the particle's own
    // phase so particles do not move in step.
    const float cx = px + (m.axSlope * intensity + m.axOffset) * std::sin (m.fx * phi + p.phase);
    const float cy = py + (m.aySlope * intensity + m.ayOffset) * std::cos (m.fy * phi + p.phase);
    const float sigma = (m.m1 * p.size + m.m0) * (m.q1 * intensity + m.q0);
    // Alpha falls with the way down through (1 − u)^γ and grows with the particle's size.
    const float a = frame.baseAlpha * (m.g1 * p.size + m.g0) * std::pow (1.0f - u, m.gamma);

    // These terms do not depend on i, so they are computed once per particle and each puff only
    // scales them by its own step.
    const float sx = std::sin (m.dxParticle * p.phase + m.dxPhase * phi);
    const float cyw = std::cos (m.dyParticle * p.phase + m.dyPhase * phi);

    for (int i = 0; i < m.puffs; ++i)
    {
        const float fi = (float) i;
        const float grow = 1.0f + m.grow * fi;
        const float w = grow * m.widthScale * sigma, h = grow * m.heightScale * sigma;
        const float dx = (m.dxStep * fi + m.dxBase) * sx;
        const float dy = (m.dyStep * fi + m.dyBase) * cyw;

        // Most outer puffs fade below one step of 8-bit alpha; filling them would change no pixel.
        const auto colour = (i >= 2 ? c.outerColour : c.colour).withAlpha (m.puffAlpha * a / (fi + 1.0f));
        // A skipped puff is never passed to the callback, so plumeBounds leaves it out just as
        // drawing does.
        if (colour.getAlpha() == 0)
            continue;

        // The rectangle is w by h, centred on (cx + dx, cy + dy).
        puff (juce::Rectangle<float> { cx + dx - w / 2.0f, cy + dy - h / 2.0f, w, h }, colour);
    }
}
} // namespace

// An intensity exactly at the threshold counts as showing.
bool plumeShows (float intensity) noexcept
{
    return intensity >= minimumIntensity;
}

// Both a positive speed and a vent above 0.005 are needed.
bool sparksShow (int speed, float vent) noexcept
{
    return speed > 0 && vent > 0.005f;
}

// Checks run in priority order; with both theme flags set retro wins, so dark is chosen only for a
// dark, non-retro theme outside danger and SPARK.
PlumeVariant choosePlumeVariant (int mode, bool dangerMode, bool darkTheme, bool retroTheme) noexcept
{
    if (mode == kelvaro::rules::spark) return PlumeVariant::spark;
    if (dangerMode) return PlumeVariant::danger;
    if (! darkTheme && ! retroTheme) return PlumeVariant::light;
    if (retroTheme) return PlumeVariant::retro;
    return PlumeVariant::dark;
}

// Records this paint's inputs in movingDrawn and unions every filled puff into movingDrawn.puffs.
void KelvUI::drawAirPlume (juce::Graphics& g, juce::Rectangle<float> middle, float intensity, float danger)
{
    movingDrawn.middle = middle;
    movingDrawn.intensity = intensity;
    movingDrawn.danger = danger;
    auto& drawn = movingDrawn.puffs;
    visitPlume (middle, intensity, danger, [&g, &drawn] (juce::Rectangle<float> puff, juce::Colour colour)
    {
        drawn = drawn.getUnion (puff);
        fillConfinedEllipse (g, puff, colour);
    });
}

// Runs the same visit as drawAirPlume without painting, so for the same state and animPhase it
// returns what those puffs would cover; JUCE's getUnion with the empty start yields the first
// puff.
juce::Rectangle<float> KelvUI::plumeBounds (juce::Rectangle<float> middle, float intensity, float danger) const
{
    juce::Rectangle<float> bounds;
    visitPlume (middle, intensity, danger, [&bounds] (juce::Rectangle<float> puff, juce::Colour)
    {
        bounds = bounds.getUnion (puff);
    });
    return bounds;
}

void KelvUI::visitPlume (juce::Rectangle<float> middle, float intensity, float danger,
                         const std::function<void (juce::Rectangle<float>, juce::Colour)>& puff) const
{
    if (! plumeShows (intensity))
        return;

    // The variant comes from the current mode, dangerMode and theme flags rather than from the
    // arguments.
    const auto& style = plumeStyles[(size_t) choosePlumeVariant (mode, dangerMode, darkTheme, retroTheme)];
    const auto& c = style.colours;
    const auto& m = style.motion;
    // Clamped so a middle of negative height gives a path of length 0 instead of one running
    // upwards.
    const float travel = std::max (travelShare * middle.getHeight(), 0.0f);
    const float startY = middle.getY() + startShare * middle.getHeight();
    const PlumeFrame frame { .intensity = intensity, .phi = animPhase,
                             .baseAlpha = c.alphaScale * (c.alphaSlope * intensity + c.alphaOffset) * (1.0f + c.dangerBoost * danger) };

    for (const auto& p : particles)
    {
        // The p.y offset spreads particles along the path; for rate 0.47, phi 2 and p.y 0.3, u =
        // fmod (1.24, 1) = 0.24.
        const float u = std::fmod ((m.rateSlope * p.speed + m.rateOffset) * frame.phi + p.y, 1.0f);
        const float py = startY + u * travel;
        // p.x is a fraction of the middle's width.
        const float px = middle.getX() + middle.getWidth() * p.x;
        visitParticle (style, frame, p, px, py, u, puff);
    }
}
