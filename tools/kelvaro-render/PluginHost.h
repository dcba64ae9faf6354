#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kelvaro::host
{
// Loads the first plug-in in a VST3 bundle through JUCE's VST3 hosting, the way
// a DAW does. Returns nullptr and fills errorMessage on failure.
// Call on the message thread.
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle,
                                                     double sampleRate,
                                                     int blockSize,
                                                     juce::String& errorMessage);

// The description a host's plug-in scan would store for the bundle.
bool describeVst3 (const juce::File& bundle, juce::PluginDescription& result, juce::String& errorMessage);

// Where the tool looks for the plug-in when none is named: the bundle built
// beside it, else the per-user install.
juce::File defaultBundle (const juce::File& builtBundle);
} // namespace kelvaro::host
