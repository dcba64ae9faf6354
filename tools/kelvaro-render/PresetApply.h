#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kelvaro::host
{
// Sets the hosted plug-in's five audio parameters from the built-in or user
// preset of that name (built-in first, names compared exactly, then ignoring
// case). Returns an error message, empty on success.
juce::String applyPresetByName (juce::AudioPluginInstance&, const juce::String& name, const juce::File& userPresetFile);

// The user's preset file in the per-user settings folder.
juce::File userPresetFile();
} // namespace kelvaro::host
