// The editor's preset operations: loading a preset into the parameters, the
// "Save Preset" dialog and deleting, all through the shared user preset file.

#include "editor/Kelvaro2AudioProcessorEditor.h"

#include "editor/PresetLibrary.h"
#include "editor/PresetNames.h"
#include "plugin/Kelvaro2AudioProcessor.h"
#include "plugin/ParameterLayout.h"

#include <cmath>

namespace params = kelvaro::params;
namespace presets = kelvaro::presets;

namespace
{
// A hand-edited "nan" must not reach a parameter.
float unitValue (float v)
{
    // NaN would pass through jlimit unchanged, so it is tested first. Other values are clamped, so
    // 1.7 becomes 1.0 and -0.2 becomes 0.
    return std::isnan (v) ? 0.0f : juce::jlimit (0.0f, 1.0f, v);
}
} // namespace

void Kelvaro2AudioProcessorEditor::installPresetCallbacks()
{
    // The lambdas capture this. The surface is a member, so they cannot run after the editor is
    // gone.
    surface.onPresetLoad = [this] (int index) { applyPreset (index); };
    surface.onPresetSave = [this] { showSavePresetDialog(); };
    surface.onPresetDelete = [this] (int index) { deleteUserPreset (index); };
    surface.onAbout = [this] { showAboutOverlay(); };
}

juce::File Kelvaro2AudioProcessorEditor::getUserPresetFile() const
{
    return settingsFolder.getChildFile (presets::userFileName);
}

void Kelvaro2AudioProcessorEditor::loadUserPresets()
{
    // A file that is missing or does not parse leaves the list as it is.
    const auto file = getUserPresetFile();
    if (! file.existsAsFile())
        return;
    if (auto loaded = presets::readUserPresetFile (file))
        userPresets = std::move (*loaded);
}

void Kelvaro2AudioProcessorEditor::refreshPresetList()
{
    // Factory presets come first, then user presets. With 5 factory and 2 user presets, indices 5
    // and 6 are user presets 0 and 1. factoryPresetCount is how the surface tells the two groups
    // apart.
    surface.presetList = factoryPresets;
    surface.presetList.insert (surface.presetList.end(), userPresets.begin(), userPresets.end());
    surface.factoryPresetCount = (int) factoryPresets.size();
    // A save or delete can shift indices, so the old selection is dropped rather than left
    // pointing at another preset.
    surface.selectedPreset = -1;
    surface.repaint();
}

void Kelvaro2AudioProcessorEditor::applyPreset (int index)
{
    const int factoryCount = (int) factoryPresets.size();
    // An out-of-range index, including a negative one, is ignored without any change.
    if (index < 0 || index >= factoryCount + (int) userPresets.size())
        return;

    const auto& p = index < factoryCount ? factoryPresets[(size_t) index] : userPresets[(size_t) (index - factoryCount)];

    // Speed and mode are limited by their parameters' ranges.
    changeParameterPlain (params::speed, (float) p.speed);
    changeParameterPlain (params::mode, (float) p.mode);
    changeParameter (params::vent, unitValue (p.vent));
    changeParameter (params::shape, unitValue (p.shape));
    // The switch is sent as a normalised 1 or 0.
    changeParameter (params::enabled, p.enabled ? 1.0f : 0.0f);

    // This is set only after every parameter has been sent. A later refreshPresetList clears it
    // again.
    surface.selectedPreset = index;
    surface.repaint();
}

void Kelvaro2AudioProcessorEditor::showSavePresetDialog()
{
    // The SafePointer becomes null once the dialog is deleted, so at most one dialog exists and a
    // second request only raises it.
    if (auto* open = saveDialog.getComponent())
    {
        open->toFront (true);
        return;
    }

    // The raw new is owned by the modal system: the last argument of enterModalState deletes the
    // window when it is dismissed. The destructor deletes it if it is still open.
    auto* dialog = new juce::AlertWindow ("Save Preset", "Enter a name for this preset:",
                                          juce::MessageBoxIconType::NoIcon, nullptr);
    dialog->setLookAndFeel (&alertLookAndFeel);
    dialog->addTextEditor ("name", {}, "Name:", false);
    // "Save" returns 1 and also answers Return. "Cancel" returns 0 and answers Escape.
    dialog->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    saveDialog = dialog;

    // The editor may be gone by the time the dialog is answered.
    auto callback = [editor = SafePointer<Kelvaro2AudioProcessorEditor> (this), window = saveDialog] (int result)
    {
        // The window is checked as well, so the name is read only from a dialog that still exists.
        if (editor != nullptr && window != nullptr)
            editor->finishSavePresetDialog (result, window->getTextEditorContents ("name"));
    };
    dialog->enterModalState (true, juce::ModalCallbackFunction::create (std::move (callback)), true);
}

PresetRecord Kelvaro2AudioProcessorEditor::currentPresetValues (const juce::String& name) const
{
    PresetRecord p;
    p.name = name;
    p.speed = (int) rawValue (params::speed); // truncates toward zero
    // The value is rounded, then kept in range: 2.6 becomes mode 3, and anything above numModes -
    // 1 becomes the last mode.
    p.mode = juce::jlimit (0, params::numModes - 1, juce::roundToInt (rawValue (params::mode)));
    p.vent = rawValue (params::vent);
    p.shape = rawValue (params::shape);
    // The same 0.5 threshold the surface sync uses.
    p.enabled = rawValue (params::enabled) >= 0.5f;
    return p;
}

void Kelvaro2AudioProcessorEditor::finishSavePresetDialog (int result, const juce::String& typedName)
{
    if (result != 1)
        return;

    const auto name = presets::cleanPresetName (typedName);
    // A name that cleans down to nothing saves nothing, and no message is shown.
    if (name.isEmpty())
        return;

    // Names need not be unique: saving under an existing name adds a second entry.
    userPresets = presets::addUserPreset (getUserPresetFile(), userPresets, currentPresetValues (name),
                                          pendingPresetChanges);
    refreshPresetList();
}

void Kelvaro2AudioProcessorEditor::deleteUserPreset (int index)
{
    // Convert the combined-list index to a user-list index. With 5 factory presets, index 6 gives
    // k = 1. Any factory index gives a negative k, so factory presets cannot be deleted.
    const int k = index - (int) factoryPresets.size();
    if (k < 0 || k >= (int) userPresets.size())
        return;

    // The function returns the new list. Writing the file and keeping pendingPresetChanges are
    // left to it.
    userPresets = presets::removeUserPreset (getUserPresetFile(), userPresets, k, pendingPresetChanges);
    refreshPresetList();
}
