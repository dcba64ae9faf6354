#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The arithmetic of the surface's gestures, apart from the events that drive
// them, so each rule can be checked as a table.
namespace gestures
{
// The speeds the fan drag and the strip move within: the normal range, or
// the danger range in danger mode.
struct SpeedRange
{
    int lo, hi;
};
SpeedRange speedRange (bool dangerMode) noexcept;

// The fan drag, relative to the press: up raises the speed in proportion to
// the distance, a quarter as fast with Shift.
int fanDragSpeed (int startSpeed, float startY, float y, bool fine, bool dangerMode) noexcept;

// The speed strip: the range spread across its width, clamped at the ends.
int stripSpeed (float x, juce::Rectangle<float> strip, bool dangerMode) noexcept;

// The mode button under p, else the nearest one when p lies in the buttons'
// row (grown a little), a tie keeping the left button; else -1.
int modeButtonAt (juce::Point<float> p, const std::array<juce::Rectangle<float>, 3>& buttons) noexcept;

// A fader's value at a height within its rectangle: 1 at the top, 0 at the bottom.
float faderValueAt (juce::Point<float> p, juce::Rectangle<float> fader) noexcept;

// The louvre drag: the value follows the movement since the press, a full
// range per height of the area.
float relativeFaderValue (float startValue, float startY, float y, float height) noexcept;

// Where a double-click opens the typed entry: within the fader's width, in
// its readout strip at the bottom, above its last pixel row.
bool inReadoutZone (juce::Rectangle<float> fader, juce::Point<float> p) noexcept;

// Typed values: VENT in percent, DUCT in hertz; both clamped to their range.
float ventFromTypedPercent (int percent) noexcept;
float shapeFromTypedHertz (int hertz) noexcept;

// The duct centre the entry starts from, in whole hertz.
int ductHertz (float shape) noexcept;
} // namespace gestures
