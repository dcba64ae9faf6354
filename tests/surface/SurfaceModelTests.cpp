/*
 * Checks the surface model without painting: its starting fields and value entry, its timer, the
 * phase step per tick, the seeded particles, and the shake offset. Each test builds its own
 * ControlledSurface, whose timer does not run, sets public fields directly, then calls
 * timerCallback or computeShakeOffset itself.
 */
#include "surface/SurfaceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using kelvaro::test::ControlledSurface;

TEST (SurfaceModel, StartsAtRestWithHiddenValueEntry)
{
    ControlledSurface s;
    EXPECT_EQ (s->speed, 0);
    EXPECT_EQ (s->mode, 0);
    EXPECT_FALSE (s->enabled);
    EXPECT_FALSE (s->dangerMode);
    EXPECT_FALSE (s->panelOpen);
    EXPECT_FALSE (s->tooltipsEnabled);
    EXPECT_EQ (s->selectedPreset, -1);
    EXPECT_EQ (s->hoverTarget, HoverTarget::none);
    EXPECT_EQ (s->valueEntryTarget, ValueEntryTarget::none);
    EXPECT_TRUE (s->unitRect.isEmpty() && s->fanRect.isEmpty() && s->sparkRect.isEmpty());

    EXPECT_EQ (s->valueEntry.getParentComponent(), s.ui.get());
    EXPECT_FALSE (s->valueEntry.isVisible());
    // Only up to four digits get in.
    s->valueEntry.insertTextAtCaret ("12a3456");
    EXPECT_EQ (s->valueEntry.getText(), "1234");
}

TEST (SurfaceModel, AnimationTimerRunsAt60HzUnlessATestStopsIt)
{
    KelvUI real;
    EXPECT_TRUE (real.isTimerRunning());
    // Integer division gives 16 ms.
    EXPECT_EQ (real.getTimerInterval(), 1000 / 60);

    ControlledSurface s;
    EXPECT_FALSE (s->isTimerRunning());
}

TEST (SurfaceModel, EachTickAdvancesThePhaseWithSpeed)
{
    // The step is 0.01 plus 0.04 for each 99 of speed: 0.01 at speed 0, 0.05 at 99, about 0.0702
    // at 149, with no cap at 99.
    const std::pair<int, float> cases[] = { { 0, 0.01f }, { 99, 0.05f }, { 149, 149.0f / 99.0f * 0.04f + 0.01f } };
    for (const auto& [speed, step] : cases)
    {
        ControlledSurface s;
        s->speed = speed;
        s->animPhase = 2.0f;
        s->timerCallback();
        EXPECT_NEAR (s->animPhase, 2.0f + step, 1.0e-6f) << speed;
    }
}

TEST (SurfaceModel, ParticlesFollowTheSeedAndStayInRange)
{
    // a and b share seed 7 and must match particle for particle; c uses seed 8 and must differ
    // somewhere.
    ControlledSurface a (560, 420, 7), b (560, 420, 7), c (560, 420, 8);
    ASSERT_EQ (a->particles.size(), 46u);

    bool differs = false;
    for (size_t i = 0; i < a->particles.size(); ++i)
    {
        const auto& p = a->particles[i];
        EXPECT_FLOAT_EQ (p.x, b->particles[i].x);
        EXPECT_FLOAT_EQ (p.phase, b->particles[i].phase);
        // One particle whose x differs from c's is enough to pass.
        differs = differs || std::abs (p.x - c->particles[i].x) > 1.0e-6f;

        EXPECT_TRUE (p.x >= 0.0f && p.x < 1.0f && p.y >= 0.0f && p.y < 1.0f);
        EXPECT_TRUE (p.size >= 0.1f && p.size < 0.32f);
        EXPECT_TRUE (p.speed >= 0.25f && p.speed < 1.4f);
        EXPECT_TRUE (p.phase >= 0.0f && p.phase < juce::MathConstants<float>::twoPi);
    }
    EXPECT_TRUE (differs);
}

namespace
{
struct ShakeCase
{
    const char* name;
    int mode, speed;
    bool danger;
    float vent;
    float amplitude; // horizontal offset at the phase where sin (phase * 14) = 1
};

// At phase pi/28 the horizontal offset equals the amplitude.
const ShakeCase shakeCases[] = {
    { "vent closed", 2, 149, true, 0.0f, 0.0f },
    { "HIGH at its knee", 2, 35, false, 1.0f, 0.0f },
    { "MED at its knee", 1, 70, false, 1.0f, 0.0f },
    { "LOW below danger and knee", 0, 79, false, 1.0f, 0.0f },
    { "SPARK below danger and knee", 3, 79, false, 1.0f, 0.0f },
    { "MED at 90, half vent", 1, 90, false, 0.5f, 0.06f * (0.55f * 0.22f + 20.0f / 29.0f * 0.18f) },
    { "HIGH entering danger", 2, 99, true, 1.0f, 0.5f * (0.22f + 64.0f / 114.0f * 0.18f) },
    { "LOW deep in danger", 0, 120, true, 1.0f, (0.45f + 0.42f * 0.55f) * (0.22f + 30.0f / 59.0f * 0.18f) },
    { "the maximum", 2, 149, true, 1.0f, 0.42f },
};
} // namespace

TEST (SurfaceModel, ShakeOffsetAmplitude)
{
    for (const auto& c : shakeCases)
    {
        ControlledSurface s;
        s->mode = c.mode;
        s->speed = c.speed;
        s->dangerMode = c.danger;
        s->vent = c.vent;
        // At pi/28, sin of 14 times the phase is sin of pi/2, or 1, so the x offset is the whole
        // amplitude.
        s->animPhase = juce::MathConstants<float>::pi / 28.0f;
        const auto offset = s->computeShakeOffset();
        EXPECT_NEAR (offset.x, c.amplitude, 1.0e-5f) << c.name;
        // The y offset is half the amplitude times a sine at 17 times the phase plus 1.2.
        EXPECT_NEAR (offset.y, c.amplitude * 0.5f * std::sin (17.0f * juce::MathConstants<float>::pi / 28.0f + 1.2f), 1.0e-5f)
            << c.name;
    }
}

TEST (SurfaceModel, ShakeNeverExceedsItsMaximum)
{
    ControlledSurface s;
    s->mode = 2;
    s->speed = 149;
    s->dangerMode = true;
    s->vent = 1.0f;

    float maxX = 0.0f, maxY = 0.0f;
    // 2000 phases 0.0123 apart span about 24.6 radians, many periods of both sines.
    for (int i = 0; i < 2000; ++i)
    {
        s->animPhase = (float) i * 0.0123f;
        const auto offset = s->computeShakeOffset();
        maxX = std::max (maxX, std::abs (offset.x));
        maxY = std::max (maxY, std::abs (offset.y));
    }
    EXPECT_LE (maxX, 0.42f + 1.0e-5f);
    EXPECT_LE (maxY, 0.21f + 1.0e-5f);
    // Lower bounds within 0.001 of the maxima show the sampled phases reach near both peaks, so
    // the upper bounds are not met only by missing them.
    EXPECT_GT (maxX, 0.419f);
    EXPECT_GT (maxY, 0.209f);
}
