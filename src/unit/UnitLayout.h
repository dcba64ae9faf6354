#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Which of the five looks the unit is drawn in.
enum class UnitLook { off, danger, retro, spark, standard };

// Disabled beats everything; danger beats every theme and SPARK; SPARK beats Retro.
UnitLook chooseUnitLook (bool enabled, bool dangerMode, bool retroTheme, int mode) noexcept;

// What of the unit one drawing puts down. Every look draws its animated parts
// (sparks, plume) last, over everything else of the unit, so a picture of the
// still part can stand in for it while nothing in it moves.
enum class UnitLayers { everything, still, moving };

// The rectangles every look shares, derived from the unit rectangle alone so
// they can be checked without painting. Only the readout width (danger) and
// the louvre drag area (retro) depend on the look.
struct UnitLayout
{
    juce::Rectangle<float> display;     // display window at the top
    juce::Rectangle<float> key;         // panel key at the window's left end
    juce::Rectangle<float> readoutArea; // rest of the window; the panel goes here
    juce::Rectangle<float> readout;     // right-aligned digits box
    juce::Rectangle<float> lower;       // lower section below the window
    std::array<juce::Rectangle<float>, 3> modeButtons;
    juce::Rectangle<float> powerLampCell, sparkLampCell;
    juce::Rectangle<float> body;        // lower section below the control row
    juce::Rectangle<float> ductStrip, ventStrip;
    juce::Rectangle<float> middle;      // louvres and plume between the faders
    juce::Rectangle<float> louvreArea;  // relative vent drag area
};

UnitLayout layoutUnit (juce::Rectangle<float> unit, UnitLook look);

// Corner radii of the unit's rounded shapes, alike in every look.
struct UnitCorners
{
    float body, window, screen, key, lower, button;
};

inline constexpr UnitCorners unitCorners {
    .body = 34.0f,
    .window = 16.0f,
    .screen = 14.0f, // the screen inset 2 px in the window
    .key = 10.0f,
    .lower = 22.0f,
    .button = 10.0f,
};
