#pragma once

#include <juce_core/juce_core.h>

#include "editor/PresetRecord.h"

#include <optional>
#include <vector>

// The built-in presets and the user preset file "userPresets.xml", shared by
// every instance. Plain data and files only, so tools can read presets too.
namespace kelvaro::presets
{
inline constexpr const char* userFileName = "userPresets.xml";

// "SUBTLE AIR" and "ICE BLAST", in menu order.
std::vector<PresetRecord> builtInPresets();

// The file's text: XML declaration, a "UserPresets" root (also when empty) and
// one "Preset" per record with name, speed, mode, vent, shape, enabled in order.
juce::String userPresetsToText (const std::vector<PresetRecord>&);

// Every "Preset" child of the root, whatever the root is called, in document
// order; missing or malformed attributes take empty, 0, 0.0 and off. Nothing
// is clamped here: whoever applies a preset clamps it.
std::vector<PresetRecord> presetsFromXml (const juce::XmlElement& root);

// The file's presets; empty when the file is missing, nullopt when it exists
// but cannot be read or parsed.
std::optional<std::vector<PresetRecord>> readUserPresetFile (const juce::File&);

// As above, with an unreadable file counting as no presets.
std::vector<PresetRecord> loadUserPresets (const juce::File&);

// Replaces the file atomically; false (file untouched) when that fails.
bool writeUserPresets (const juce::File&, const std::vector<PresetRecord>&);

// Equal as stored: the same attributes would be written for both.
bool sameContent (const PresetRecord&, const PresetRecord&);

// One change a window made to its user presets: a preset added at the end,
// or one removed, named by its content and by which of the equal entries the
// window showed it as (counted from 0).
struct PresetChange
{
    enum class Kind
    {
        add,
        remove
    };

    Kind kind = Kind::add;
    PresetRecord preset;
    int occurrence = 0;
};

// A window's changes that are not in the file yet, oldest first.
using PendingPresetChanges = std::vector<PresetChange>;

// Several windows share one file and each holds the list it last saw
// ("shown"). A change re-reads the file, applies this window's pending changes
// and then the new one to what is there now and writes the result, so presets
// saved meanwhile by other windows survive. Each returns the list the window
// shows from now on: the file's new content, or, when the write fails, what
// the file holds with the pending changes and this one applied (kept in
// memory only), and the change joins `pending` for the next write. A written
// file empties `pending`. A file that exists but cannot be read counts as
// holding the window's own list (pending changes included), so a damaged file
// never empties the library; while the file cannot be created, the window's
// own list with the change is what it shows.
std::vector<PresetRecord> addUserPreset (const juce::File&, const std::vector<PresetRecord>& shown,
                                         const PresetRecord& added, PendingPresetChanges& pending);

// Removes the entry shown at `index`, found in the file by its content (the
// same occurrence among equal entries where possible), not by its position.
// An entry that is no longer in the file is not removed twice; nothing is
// written then unless pending changes are.
std::vector<PresetRecord> removeUserPreset (const juce::File&, const std::vector<PresetRecord>& shown, int index,
                                            PendingPresetChanges& pending);
} // namespace kelvaro::presets
