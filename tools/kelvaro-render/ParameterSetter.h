#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kelvaro::host
{
// Sets a hosted plug-in's parameter from a "name=value" assignment, the way a
// user types it: the name is the parameter ID or the name the host shows
// (any letter case), the value is a number inside the parameter's range or
// one of its value names. Returns an error message, empty on success.
juce::String applyAssignment (juce::AudioPluginInstance&, const juce::String& assignment);

// The parameter whose ID or host name matches, or nullptr.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& idOrName);
} // namespace kelvaro::host
