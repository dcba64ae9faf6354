#pragma once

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

inline constexpr int maxSpeed = 149;
inline constexpr int maxOrdinarySpeed = 99;
inline constexpr int numModes = 4;
inline constexpr int numThemes = 3;

enum Mode { low = 0, med = 1, high = 2, spark = 3 };
enum Theme { light = 0, dark = 1, retro = 2 };

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace kelvaro::params
