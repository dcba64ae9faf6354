/*
 * Turns pointer positions and typed numbers into speeds, fader values and mode-button indices,
 * keeping no state: each function computes only from its arguments. Speeds stay inside speedRange,
 * fader values are clamped to 0..1, and typed entries are clamped to their range before
 * conversion.
 */
#include "surface/Gestures.h"

#include "engine/AirRules.h"

#include <cmath>

namespace gestures
{
namespace
{
constexpr float fanDragPixels = 170.0f;
constexpr float fineDragFactor = 0.25f;
constexpr float readoutZoneHeight = 12.0f;
constexpr float rowSlackX = 4.0f, rowSlackY = 2.0f;
} // namespace

SpeedRange speedRange (bool dangerMode) noexcept
{
    // In danger mode the low end is maxOrdinarySpeed, so neither the drag nor the strip can go
    // below the danger range.
    return { dangerMode ? kelvaro::rules::maxOrdinarySpeed : 0, kelvaro::rules::topSpeed (dangerMode) };
}

int fanDragSpeed (int startSpeed, float startY, float y, bool fine, bool dangerMode) noexcept
{
    const auto range = speedRange (dangerMode);
    // Scaled by range.hi rather than by the span: a 170 px upward drag adds range.hi before the
    // clamp, or a quarter of it when fine is set.
    float delta = (startY - y) / fanDragPixels * (float) range.hi;
    if (fine)
        delta *= fineDragFactor;
    return juce::jlimit (range.lo, range.hi, startSpeed + juce::roundToInt (delta));
}

int stripSpeed (float x, juce::Rectangle<float> strip, bool dangerMode) noexcept
{
    const float t = juce::jlimit (0.0f, 1.0f, (x - strip.getX()) / strip.getWidth());
    const auto range = speedRange (dangerMode);
    // The clamped fraction picks a point in the span: halfway across gives lo plus half of (hi
    // minus lo), rounded.
    return juce::roundToInt ((float) (range.hi - range.lo) * t) + range.lo;
}

int modeButtonAt (juce::Point<float> p, const std::array<juce::Rectangle<float>, 3>& buttons) noexcept
{
    for (int i = 0; i < 3; ++i)
        if (buttons[(size_t) i].contains (p))
            return i;

    const auto low = buttons[0], high = buttons[2];
    auto row = high.isEmpty() ? low : (low.isEmpty() ? high : low.getUnion (high));
    // The row grows 4 px on each side and 2 px above and below, with its width and height kept
    // non-negative.
    row = { row.getX() - rowSlackX, row.getY() - rowSlackY, std::max (row.getWidth() + 2.0f * rowSlackX, 0.0f),
            std::max (row.getHeight() + 2.0f * rowSlackY, 0.0f) };
    if (! row.contains (p))
        return -1;

    int best = -1;
    float bestDistance = 1.0e9f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = p.getDistanceFrom (buttons[(size_t) i].getCentre());
        // Strict less-than keeps the earlier button when two centres are equally far away.
        if (d < bestDistance)
        {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

float faderValueAt (juce::Point<float> p, juce::Rectangle<float> fader) noexcept
{
    return juce::jlimit (0.0f, 1.0f, 1.0f - (p.y - fader.getY()) / fader.getHeight());
}

float relativeFaderValue (float startValue, float startY, float y, float height) noexcept
{
    // Moving up by the full height adds 1 to the start value.
    return juce::jlimit (0.0f, 1.0f, startValue + (startY - y) / height);
}

bool inReadoutZone (juce::Rectangle<float> fader, juce::Point<float> p) noexcept
{
    return fader.getWidth() > 0.0f && p.x >= fader.getX() && p.x < fader.getRight()
           && p.y >= fader.getBottom() - readoutZoneHeight && p.y < fader.getBottom() - 1.0f;
}

float ventFromTypedPercent (int percent) noexcept
{
    // Out-of-range entries clamp first: 150 gives 1.0 and -5 gives 0.
    return (float) juce::jlimit (0, 100, percent) / 100.0f;
}

float shapeFromTypedHertz (int hertz) noexcept
{
    const double hz = juce::jlimit (kelvaro::rules::ductBottomHz, kelvaro::rules::ductTopHz, (double) hertz);
    // Adding zero turns the -0 that the top of the sweep gives into +0.
    return juce::jlimit (0.0f, 1.0f, (float) kelvaro::rules::ductShapeForHz (hz)) + 0.0f;
}

int ductHertz (float shape) noexcept
{
    return juce::roundToInt (kelvaro::rules::ductCentreHz ((double) shape));
}
} // namespace gestures
