#pragma once

#include <juce_graphics/juce_graphics.h>

// What the VENT and DUCT faders show, computed without painting so the
// readouts, colours and geometry can be checked on their own.

// Fader colours and slot/handle/label styles, by theme; count sizes the
// tables indexed by it.
enum class FaderTheme { light, dark, retro, count };

// Retro wins; SPARK mode is drawn with the dark parts.
FaderTheme faderThemeFor (bool retroTheme, bool darkTheme, int mode) noexcept;

struct FaderStyle
{
    juce::uint32 label;
    float labelAlpha;
    juce::uint32 slotFill;
    float slotShadowAlpha;
    juce::uint32 slotOutline;
    float slotOutlineAlpha;
    juce::uint32 handleBase;
    float handleHighlightAlpha;
    juce::uint32 handleOutline;
    float handleOutlineAlpha;
    float glowFactor;
};

const FaderStyle& faderStyleFor (FaderTheme) noexcept;

// The fader colours follow the theme alone, not SPARK or danger mode.
juce::Colour ventFaderColour (bool retroTheme, bool darkTheme) noexcept;
juce::Colour ductFaderColour (bool retroTheme, bool darkTheme) noexcept;

// "37%": the value x 100 rounded to the nearest integer.
juce::String percentReadoutText (float value);

// Centre of the duct bell, along the duct's sweep.
double ductCentreFrequency (float shapeValue) noexcept;

// "1.5k" from 1000 Hz up, the rounded integer below ("671", "300").
juce::String frequencyReadoutText (double hz);

// "OFF" below 0.005, otherwise the centre frequency.
juce::String ductReadoutText (float shapeValue);

// Height of the label font (7.5 bold): shrunk so a label wider than the fader
// fits its width less 2 pixels; 0 when there is no room at all.
float faderLabelHeight (const juce::String& label, float faderWidth);

// Where the parts of one fader go inside its rectangle.
struct FaderGeometry
{
    juce::Rectangle<float> label;   // the top strip
    juce::Rectangle<float> slot;    // centred, between the label and the readout
    float corner = 0.0f;            // of slot, level and glow
    juce::Rectangle<float> level;   // the lit part of the slot, from its bottom
    juce::Rectangle<float> glow;    // the level, a little wider on each side
    juce::Rectangle<float> handle;  // centred on the level line
    juce::Rectangle<float> readout; // the bottom strip, where a double-click types a value
};

FaderGeometry layoutFader (juce::Rectangle<float> rect, float value) noexcept;

// Values from anywhere are clamped; a non-finite one reads as 0.
float clampUnit (float value) noexcept;
