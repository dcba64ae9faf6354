#pragma once

#include <juce_graphics/juce_graphics.h>

// The retro look's enamel-and-putty palette, shared by the cabinet and the grille.
namespace retro
{
inline constexpr juce::uint32 enamel = 0xffe8e2d6;
inline constexpr juce::uint32 enamelShade = 0xffb8b0a0;
inline constexpr juce::uint32 trim = 0xff7a7268;
inline constexpr juce::uint32 putty = 0xffa8a49c;
inline constexpr juce::uint32 ink = 0xff1e1e1a;
inline constexpr juce::uint32 shadow = 0xff1a1815;
} // namespace retro
