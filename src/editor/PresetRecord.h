#pragma once

#include <juce_core/juce_core.h>

// One preset: values for the five audio parameters under a name. Built-in and
// user presets share this record; the theme is not part of a preset.
// Member defaults are the parameters' own defaults.
struct PresetRecord
{
    juce::String name;
    int speed = 0;
    int mode = 0;
    float vent = 1.0f;
    float shape = 0.0f;
    bool enabled = true;
};
