#include "editor/PresetLibrary.h"

#include "editor/SettingsFiles.h"
#include "plugin/UntrustedXml.h"

#include <cmath>

namespace kelvaro::presets
{
namespace
{
std::unique_ptr<juce::XmlElement> toXml (const std::vector<PresetRecord>& presets)
{
    auto root = std::make_unique<juce::XmlElement> ("UserPresets");
    for (const auto& p : presets)
    {
        auto* e = root->createNewChildElement ("Preset");
        // The attribute order and the integer/double overloads are the stored format.
        e->setAttribute ("name", p.name);
        e->setAttribute ("speed", p.speed);
        e->setAttribute ("mode", p.mode);
        e->setAttribute ("vent", (double) p.vent);
        e->setAttribute ("shape", (double) p.shape);
        e->setAttribute ("enabled", p.enabled ? 1 : 0);
    }
    return root;
}

// Position in `list` of the `occurrence`-th entry equal to `wanted`, else of
// the last equal one, else -1.
int findByContent (const std::vector<PresetRecord>& list, const PresetRecord& wanted, int occurrence)
{
    int found = -1, seen = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (! sameContent (list[i], wanted))
            continue;
        found = (int) i;
        if (seen++ == occurrence)
            break;
    }
    return found;
}

// False when the change finds nothing to do: a removed entry that is no
// longer there is not removed twice.
bool applyChange (std::vector<PresetRecord>& list, const PresetChange& change)
{
    if (change.kind == PresetChange::Kind::add)
    {
        list.push_back (change.preset);
        return true;
    }

    const int found = findByContent (list, change.preset, change.occurrence);
    if (found < 0)
        return false;

    list.erase (list.begin() + found);
    return true;
}

// Writes what the file holds now with this window's pending changes and then
// `change` applied, and returns the list the window shows from now on. The
// pending changes are replayed rather than the shown list written back, so
// presets other windows saved or deleted meanwhile stay as they are.
std::vector<PresetRecord> commitChange (const juce::File& file, const std::vector<PresetRecord>& shown,
                                        const PresetChange& change, PendingPresetChanges& pending)
{
    auto own = shown;
    applyChange (own, change);

    const bool exists = file.existsAsFile();
    const auto read = readUserPresetFile (file);
    const bool fileToGoBy = exists && read.has_value();

    // A file that cannot be read counts as the window's own list, which
    // already holds the pending changes.
    auto merged = own;
    bool changed = true;
    if (read.has_value())
    {
        merged = *read;
        changed = false;
        for (const auto& p : pending)
            changed = applyChange (merged, p) || changed;
        changed = applyChange (merged, change) || changed;
    }

    if (! changed)
    {
        // Nothing to write. An existing file already holds every change and
        // is the truth; without one, only this window knew the entry, and the
        // removal waits for a file it can apply to.
        if (fileToGoBy)
        {
            pending.clear();
            return merged;
        }
        pending.push_back (change);
        return own;
    }

    if (writeUserPresets (file, merged))
    {
        pending.clear();
        return merged;
    }

    // Kept for the next write. Without a file to go by (none can be made),
    // the window's own list is all there is to show.
    pending.push_back (change);
    return fileToGoBy ? merged : own;
}

// The file's text. UTF-16 with its byte-order mark is left to the framework;
// anything else is decoded here, never as malformed UTF-8 (a hand edit in a
// single-byte encoding), which the framework's parser can run past the end of.
juce::String fileText (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    const int size = (int) bytes.getSize();
    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                      || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
        return juce::String::createStringFromData (data, size);

    const int bom = size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data) ? 3 : 0;
    return untrusted::decodeUtf8OrLatin1 (data + bom, size - bom);
}

// "nan" parses as a decimal but holds no value: it is malformed like any
// other non-number and reads as 0. Left in, it could be neither clamped when
// applied nor written back (the framework's number writer has no NaN case).
float readDecimal (const juce::XmlElement& e, const char* name)
{
    const double value = e.getDoubleAttribute (name, 0.0);
    return std::isnan (value) ? 0.0f : (float) value;
}
} // namespace

std::vector<PresetRecord> builtInPresets()
{
    return { { "SUBTLE AIR", 25, 0, 1.0f, 0.0f, true },
             { "ICE BLAST", 99, 0, 1.0f, 0.474f, true } };
}

juce::String userPresetsToText (const std::vector<PresetRecord>& presets)
{
    return toXml (presets)->toString();
}

std::vector<PresetRecord> presetsFromXml (const juce::XmlElement& root)
{
    std::vector<PresetRecord> presets;
    for (const auto* e : root.getChildWithTagNameIterator ("Preset"))
    {
        PresetRecord p;
        p.name = e->getStringAttribute ("name");
        p.speed = e->getIntAttribute ("speed", 0);
        p.mode = e->getIntAttribute ("mode", 0);
        p.vent = readDecimal (*e, "vent");
        p.shape = readDecimal (*e, "shape");
        p.enabled = e->getBoolAttribute ("enabled", false);
        presets.push_back (p);
    }
    return presets;
}

std::optional<std::vector<PresetRecord>> readUserPresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return std::vector<PresetRecord> {};

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return std::nullopt;

    const auto text = fileText (bytes);
    if (! untrusted::isPlainXml (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
        return std::nullopt;

    if (const auto root = juce::parseXML (text))
        return presetsFromXml (*root);

    return std::nullopt;
}

std::vector<PresetRecord> loadUserPresets (const juce::File& file)
{
    return readUserPresetFile (file).value_or (std::vector<PresetRecord> {});
}

bool writeUserPresets (const juce::File& file, const std::vector<PresetRecord>& presets)
{
    return settings::writeTextAtomically (file, userPresetsToText (presets));
}

bool sameContent (const PresetRecord& a, const PresetRecord& b)
{
    // Compared as written, so floats that print alike (NaN included) match.
    return toXml ({ a })->isEquivalentTo (toXml ({ b }).get(), false);
}

std::vector<PresetRecord> addUserPreset (const juce::File& file, const std::vector<PresetRecord>& shown,
                                         const PresetRecord& added, PendingPresetChanges& pending)
{
    return commitChange (file, shown, { PresetChange::Kind::add, added, 0 }, pending);
}

std::vector<PresetRecord> removeUserPreset (const juce::File& file, const std::vector<PresetRecord>& shown, int index,
                                            PendingPresetChanges& pending)
{
    if (index < 0 || (size_t) index >= shown.size())
        return shown;

    const auto& removed = shown[(size_t) index];
    int occurrence = 0;
    for (int i = 0; i < index; ++i)
        if (sameContent (shown[(size_t) i], removed))
            ++occurrence;

    return commitChange (file, shown, { PresetChange::Kind::remove, removed, occurrence }, pending);
}
} // namespace kelvaro::presets
