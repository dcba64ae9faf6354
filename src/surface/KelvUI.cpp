/*
 * Sets up the surface's time source, particle set, typed-value editor and animation timer, and
 * runs the per-tick animation step. Each tick advances animPhase and then repaints the whole
 * window, only the moving plume and sparks region, or nothing, and records that choice in
 * lastTickRegion. The shake amplitude and offset are derived from speed, mode, vent and danger
 * mode.
 */
#include "surface/KelvUI.h"

#include <cmath>

KelvUI::KelvUI() : KelvUI (SurfaceSources {}) {}

KelvUI::KelvUI (SurfaceSources sources)
    : clock (std::move (sources.millisecondCounter)), fastFills (sources.fastFills)
{
    setupValueEntry();
    // A fixed seed gives the same particle set on every run; without one, the current time seeds
    // it.
    makeParticles (sources.particleSeed.value_or (juce::Time::currentTimeMillis()));

    if (sources.runAnimationTimer)
        startTimerHz (60);
}

KelvUI::~KelvUI()
{
    stopTimer();
    valueEntry.removeListener (this);
}

juce::uint32 KelvUI::millisecondsNow() const
{
    return clock ? clock() : juce::Time::getMillisecondCounter();
}

void KelvUI::setupValueEntry()
{
    // The entry accepts at most four digits and no sign, so a typed value is never negative.
    valueEntry.setInputRestrictions (4, "0123456789");
    valueEntry.setJustification (juce::Justification::centred);
    valueEntry.setFont (juce::FontOptions (9.0f, juce::Font::bold));
    valueEntry.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1a1e24));
    valueEntry.setColour (juce::TextEditor::textColourId, juce::Colour (0xffe0e4e8));
    valueEntry.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff00ff41).withAlpha (0.4f));
    valueEntry.addListener (this);
    addChildComponent (valueEntry);
}

void KelvUI::makeParticles (juce::int64 seed)
{
    juce::Random random (seed);
    for (auto& p : particles)
    {
        p.x = random.nextFloat();
        p.y = random.nextFloat();
        p.size = 0.1f + 0.22f * random.nextFloat();
        p.speed = 0.25f + 1.15f * random.nextFloat();
        p.phase = juce::MathConstants<float>::twoPi * random.nextFloat();
    }
}

void KelvUI::timerCallback()
{
    // At speed 0 the phase grows by 0.01 per tick; at maxOrdinarySpeed it grows by 0.05.
    animPhase += (float) speed / (float) kelvaro::rules::maxOrdinarySpeed * 0.04f + 0.01f;

    const bool tooltipWasVisible = tooltipVisible;
    updateTooltipTiming();
    if (tooltipVisible == tooltipWasVisible && ! pictureMovesWithPhase())
    {
        lastTickRegion = {};
        return;
    }

    // A tooltip that appeared or vanished lies outside the plume and sparks region, so on that
    // tick the whole window is repainted.
    const auto region = tooltipVisible == tooltipWasVisible ? regionMovingThisTick() : std::nullopt;
    lastTickRegion = region.value_or (getLocalBounds());
    repaint (lastTickRegion);
}

juce::Point<float> KelvUI::computeShakeOffset() const
{
    const float amplitude = shakeAmplitude();
    return { std::sin (animPhase * 14.0f) * amplitude,
             std::sin (animPhase * 17.0f + 1.2f) * amplitude * 0.5f };
}

float KelvUI::shakeAmplitude() const
{
    const float s = (float) speed;
    const float dangerAmount = kelvaro::rules::dangerAmount (s);
    const float over = dangerMode ? kelvaro::rules::overAmount (s) : 0.0f;

    using namespace kelvaro::rules;
    float base = mode == high ? 0.5f : (mode == med ? 0.12f : 0.04f);
    if (dangerMode)
        base = std::max (0.45f, base) + over * 0.55f;

    // Example: MED without danger mode, vent 1 and dangerAmount 0. At speed 70 rise is 0 and there
    // is no shake. At top speed rise is 1, so the amplitude is 0.12 times 0.18, about 0.022.
    const float knee = mode == high ? 35.0f : (mode == med ? 70.0f : 90.0f);
    const auto top = (float) topSpeed (dangerMode);
    const float rise = juce::jlimit (0.0f, 1.0f, (s - knee) / (top - knee));

    return base * vent * (dangerAmount * 0.22f + rise * 0.18f);
}
