#pragma once

#include <juce_core/juce_core.h>

namespace kelvaro::host
{
// The product's main job in one command: writes a demo signal into `folder`,
// renders it through the plug-in with each built-in preset and one SPARK
// setting, saves a picture of the editor for each, and prints a table of
// level and high-band energy before and after. Returns the process exit code.
int runDemo (const juce::File& folder, const juce::File& bundle, const juce::File& snapshotTool, double seconds);
} // namespace kelvaro::host
