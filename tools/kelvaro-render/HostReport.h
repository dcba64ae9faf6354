#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace kelvaro::host
{
// What a host sees of a loaded plug-in, as readable text: identity, buses,
// latency and every parameter with its range, default and current value.
juce::String describeForHost (const juce::PluginDescription&, juce::AudioPluginInstance&);
} // namespace kelvaro::host
