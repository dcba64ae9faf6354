#pragma once

#include <juce_graphics/juce_graphics.h>

// Where a lamp sits in its cell: a round lamp slightly above the cell's
// centre, glow rings and bezel around it, the caption just below it.
struct LampGeometry
{
    juce::Point<float> centre;
    float radius = 0.0f;
    juce::Rectangle<int> caption;

    float glowRadius (int ring) const noexcept { return 2.2f * (float) ring + radius; }
    float bezelRadius() const noexcept { return radius + 1.5f; }
};

LampGeometry lampGeometry (juce::Rectangle<float> cell);

// Red with the vent closed, green fully open; plain red when switched off.
juce::Colour powerLampColour (bool isOn, float vent);
juce::String powerLampCaption (bool isOn, float vent);

juce::Colour lampBezelColour (bool retroTheme, bool darkTheme);
juce::Colour lampCaptionColour (bool retroTheme, bool darkTheme, int mode);
