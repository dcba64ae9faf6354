#pragma once

#include <juce_graphics/juce_graphics.h>

// The width of text in font, as juce::GlyphArrangement::getStringWidth gives
// it. Measuring shapes the text, which costs as much as drawing a good part
// of a frame, and the surface measures the same few words every frame: the
// last few answers are kept, per typeface, so a change of typeface measures
// anew. Message thread only.
float measuredTextWidth (const juce::Font& font, const juce::String& text);
