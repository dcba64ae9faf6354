#pragma once

#include <juce_graphics/juce_graphics.h>

// A stack of equal slats in the middle area: louvres, the off look's closed
// louvres or the retro grille.
struct SlatStack
{
    int count = 0;
    float x = 0.0f, top = 0.0f, width = 0.0f; // top of the first slat
    float pitch = 0.0f, height = 0.0f;
    float corner = 0.0f;

    float gap() const noexcept { return pitch - height; }
    juce::Rectangle<float> slat (int i) const noexcept { return { x, top + (float) i * pitch, width, height }; }
};

// Seven slats that thin from 45 % to 15 % of the pitch as the vent opens.
SlatStack louvreSlats (juce::Rectangle<float> middle, float vent);

// The off look's seven slats, fixed at 42 % of the pitch.
SlatStack closedLouvreSlats (juce::Rectangle<float> middle);

// The retro look's ten grille slats, 38 % to 16 % of the pitch.
SlatStack grilleSlats (juce::Rectangle<float> middle, float vent);
