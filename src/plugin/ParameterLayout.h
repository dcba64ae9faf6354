#pragma once

#include "engine/AirRules.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Parameter IDs and ranges shared by the processor, the editor and the tests.
namespace kelvaro::params
{
inline constexpr const char* speed = "speed";
inline constexpr const char* mode = "mode";
inline constexpr const char* theme = "theme";
inline constexpr const char* vent = "vent";
inline constexpr const char* shape = "shape";
inline constexpr const char* enabled = "enabled";

// Ranges and choices come from the rules every layer shares.
using rules::maxOrdinarySpeed;
using rules::maxSpeed;
using rules::numModes;
using rules::numThemes;
using rules::Mode;
using rules::Theme;
using rules::low;
using rules::med;
using rules::high;
using rules::spark;
using rules::light;
using rules::dark;
using rules::retro;

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace kelvaro::params
