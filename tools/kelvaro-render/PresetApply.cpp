#include "PresetApply.h"

#include "ParameterSetter.h"
#include "editor/PresetLibrary.h"
#include "editor/SettingsFiles.h"

namespace kelvaro::host
{
namespace
{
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
    return kelvaro::settings::defaultFolder().getChildFile (kelvaro::presets::userFileName);
}

juce::String applyPresetByName (juce::AudioPluginInstance& plugin, const juce::String& name, const juce::File& file)
{
    auto all = kelvaro::presets::builtInPresets();
    for (auto& p : kelvaro::presets::loadUserPresets (file))
        all.push_back (p);

    const auto* preset = findByName (all, name, false);
    if (preset == nullptr)
        preset = findByName (all, name, true);
    if (preset == nullptr)
    {
        juce::StringArray names;
        for (const auto& p : all)
            names.add ("\"" + p.name + "\"");
        return "unknown preset \"" + name + "\" (known: " + names.joinIntoString (", ") + ")";
    }

    // The same order and ranges the editor uses; the parameters clamp.
    setNormalised (plugin, "speed", (float) preset->speed / 149.0f);
    setNormalised (plugin, "mode", (float) juce::jlimit (0, 3, preset->mode) / 3.0f);
    setNormalised (plugin, "vent", preset->vent);
    setNormalised (plugin, "shape", preset->shape);
    setNormalised (plugin, "enabled", preset->enabled ? 1.0f : 0.0f);
    return {};
}
} // namespace kelvaro::host
