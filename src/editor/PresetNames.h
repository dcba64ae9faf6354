#pragma once

#include <juce_core/juce_core.h>

namespace kelvaro::presets
{
// The name to store for what the user typed: trimmed, with terminal escape
// sequences ("ESC [" up to the first 'm' or 'K'), other control characters
// and the C1 range U+007F..U+009F removed, then trimmed again. An empty
// result means "save nothing".
juce::String cleanPresetName (const juce::String& typed);
} // namespace kelvaro::presets
