#pragma once

#include <juce_graphics/juce_graphics.h>

// The preset menu's, the dialog's and the about card's colours: green
// monospaced text on a near-black ground.
struct MenuPalette
{
    juce::uint32 ground, text, highlight, accent;
};

inline constexpr MenuPalette menuPalette {
    .ground = 0xff0a0e14,
    .text = 0xff00ff41,
    .highlight = 0xff00ff41,
    .accent = 0xff00ff41,
};
