#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kelvaro::snapshot
{
// The response model's curves for the four modes, one panel each, at a few
// fan speeds: a picture for the documentation.
juce::Image plotModeResponses (int width, int height, double sampleRate);
} // namespace kelvaro::snapshot
