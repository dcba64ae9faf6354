#pragma once

#include "unit/PaintPrimitives.h"

// A fixed speckle texture over r, confined to r's pixels: 180 + area / 400
// faint black and white dots from a generator reseeded on every call, so
// every paint shows the same grain. Specks that hidden covers are left out.
void drawGrain (juce::Graphics&, juce::Rectangle<float> r, float strength, const HiddenPixels* hidden = nullptr);
