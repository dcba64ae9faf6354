#pragma once

#include <juce_core/juce_core.h>

// The per-user settings folder shared by every instance, and its one-character
// switch files. Nothing here throws or reports: a failure means "use the default".
namespace kelvaro::settings
{
inline constexpr const char* folderName = "VellmoorKelvaro";
inline constexpr const char* scaleFileName = "scale.txt";
inline constexpr const char* tooltipsFileName = "tooltips.txt";

// userApplicationDataDirectory/VellmoorKelvaro.
juce::File defaultFolder();

// True exactly when the file exists and holds "1" once blanks and line ends are trimmed.
bool readSwitch (const juce::File& file);

// Writes "1" or "0" (no line end) through writeTextAtomically.
bool writeSwitch (const juce::File& file, bool on);

// Creates the parent folder, writes the text (8-bit, CR LF line ends) to a hidden
// file beside the target and renames it over the target only once every byte is
// on disk, so a reader sees the old content or the new, never a part of it.
// Returns false, leaving the target untouched, when any step fails.
bool writeTextAtomically (const juce::File& target, const juce::String& text);
} // namespace kelvaro::settings
