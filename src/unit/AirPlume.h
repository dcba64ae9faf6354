#pragma once

#include <juce_graphics/juce_graphics.h>

// Colour and motion of the air plume: SPARK wins over danger, danger over the themes.
// count sizes the tables indexed by the variant.
enum class PlumeVariant { light, dark, retro, danger, spark, count };

PlumeVariant choosePlumeVariant (int mode, bool dangerMode, bool darkTheme, bool retroTheme) noexcept;

// Whether any puff shows at this intensity (speed fraction times vent).
bool plumeShows (float intensity) noexcept;

// Whether the SPARK look's sparks show at this speed and vent.
bool sparksShow (int speed, float vent) noexcept;

// Everything the sparks may touch in the outlet between the faders.
juce::Rectangle<float> sparkReach (juce::Rectangle<float> middle);
