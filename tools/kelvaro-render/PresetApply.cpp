/*
 * Applies a named preset to a hosted plug-in by setting its parameters directly. Built-in presets
 * come first, then those read from the user file, so a built-in wins a shared name; an exact match
 * is tried before a case-insensitive one, and an unknown name gets a message listing some known
 * ones.
 */
#include "PresetApply.h"

#include "ParameterSetter.h"
#include "engine/AirRules.h"
#include "editor/PresetLibrary.h"
#include "editor/SettingsFiles.h"

namespace kelvaro::host
{
namespace
{
// Clamps to 0..1 and skips a parameter that cannot be found, without reporting it.
void setNormalised (juce::AudioPluginInstance& plugin, const char* name, float normalised)
{
    if (auto* p = findParameter (plugin, name))
    {
        p->beginChangeGesture();
        p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
        p->endChangeGesture();
    }
}

const PresetRecord* findByName (const std::vector<PresetRecord>& list, const juce::String& name, bool ignoreCase)
{
    for (const auto& p : list)
        if (ignoreCase ? p.name.equalsIgnoreCase (name) : p.name == name)
            return &p;
    return nullptr;
}
} // namespace

juce::File userPresetFile()
{
    // The user preset file's place inside the settings folder.
    return kelvaro::settings::defaultFolder().getChildFile (kelvaro::presets::userFileName);
}

juce::String applyPresetByName (juce::AudioPluginInstance& plugin, const juce::String& name, const juce::File& file)
{
    auto all = kelvaro::presets::builtInPresets();
    // A folder (or anything else) in the file's place is as unreadable as a damaged file.
    const auto user = file.exists() && ! file.existsAsFile() ? std::nullopt
                                                              : kelvaro::presets::readUserPresetFile (file);
    // An unreadable user file leaves only the built-ins; it is mentioned only if the name is not
    // found.
    if (user.has_value())
        all.insert (all.end(), user->begin(), user->end());

    const auto* preset = findByName (all, name, false);
    if (preset == nullptr)
        preset = findByName (all, name, true);
    if (preset == nullptr)
    {
        // A long library is named in part, so the message stays one line.
        constexpr size_t shown = 10;
        juce::StringArray names;
        // With 14 presets, the first 10 names are listed, then "... and 4 more".
        for (size_t i = 0; i < std::min (shown, all.size()); ++i)
            names.add ("\"" + all[i].name + "\"");
        if (all.size() > shown)
            names.add ("... and " + juce::String ((juce::int64) (all.size() - shown)) + " more");
        auto message = "unknown preset \"" + name + "\" (known: " + names.joinIntoString (", ") + ")";
        if (! user.has_value())
            message << "; the user preset file " << file.getFullPathName() << " cannot be read";
        return message;
    }

    // The same order and ranges the editor uses; the parameters clamp.
    using namespace kelvaro::rules;
    // Speed is divided by maxSpeed; mode is clamped to 0..numModes-1 first, so with 5 modes mode 2
    // gives 0.5. Vent and shape are used as stored.
    setNormalised (plugin, "speed", (float) preset->speed / (float) maxSpeed);
    setNormalised (plugin, "mode", (float) juce::jlimit (0, numModes - 1, preset->mode) / (float) (numModes - 1));
    setNormalised (plugin, "vent", preset->vent);
    setNormalised (plugin, "shape", preset->shape);
    setNormalised (plugin, "enabled", preset->enabled ? 1.0f : 0.0f);
    return {};
}
} // namespace kelvaro::host
