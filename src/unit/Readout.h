#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Base colour of the standard readout: green below the warning speed, then light red
// deepening to full red at the top of the normal range. The retro look uses
// the Light rule.
juce::Colour standardReadoutColour (int speed, bool darkTheme);

// Red of the danger readout, reddening across the danger range.
juce::Colour dangerReadoutColour (int speed);

// Digits of the readout value: two, or three in danger mode, zero-padded.
juce::String readoutText (int value, bool dangerMode);

// Whether the lit digits blink (danger mode) or pulse (HIGH from speed 90).
bool readoutPulses (bool dangerMode, int mode, int speed) noexcept;

// Blink (danger mode) or pulse (HIGH from speed 90) of the lit digits.
float readoutAlphaMultiplier (bool dangerMode, int mode, int speed, float animPhase);

// Boxes of up to three digits centred in the readout area.
struct ReadoutDigits
{
    int count = 0;
    std::array<juce::Rectangle<float>, 3> boxes;
};

ReadoutDigits layoutReadoutDigits (juce::Rectangle<float> area, int digitCount, int sizeIndex);

// The bars a to g of one seven-segment digit in its box; 1 and 4 get longer
// right bars (4 also a longer upper left bar).
std::array<juce::Rectangle<float>, 7> segmentBars (juce::Rectangle<float> box, int digit);
bool isSegmentLit (int digit, int segment);
