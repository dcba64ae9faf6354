#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/KelvAlertLookAndFeel.h"
#include "editor/PresetLibrary.h"
#include "editor/PresetRecord.h"
#include "editor/SettingsFiles.h"
#include "surface/KelvUI.h"

#include <memory>
#include <vector>

class Kelvaro2AudioProcessor;

// The plug-in window: hosts the surface, turns its callbacks into host
// gestures, mirrors the parameters into it 30 times a second, keeps the
// per-user window size and tooltip switch, the preset library and, while
// open, the about overlay.
class Kelvaro2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::Timer
{
public:
    class AboutOverlay;

    static constexpr int smallWidth = 560, smallHeight = 420;
    static constexpr int largeWidth = 700, largeHeight = 525;

    // The settings folder is the user's unless another is given (tests use a scratch folder).
    explicit Kelvaro2AudioProcessorEditor (Kelvaro2AudioProcessor&,
                                           juce::File settingsFolder = kelvaro::settings::defaultFolder());
    ~Kelvaro2AudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Every 30 Hz tick copies the parameter values into the surface.
    void timerCallback() override;
    void syncFromParameters();

    void setWindowSize (int index);
    void setTooltipsEnabled (bool on);

    // Presets (EditorPresets.cpp). Indices are positions in the surface's combined list.
    void loadUserPresets();
    void refreshPresetList();
    void applyPreset (int index);
    void showSavePresetDialog();
    // What the dialog's callback does with its result (1 is "Save") and the typed name.
    void finishSavePresetDialog (int result, const juce::String& typedName);
    void deleteUserPreset (int index);

    // Replaces any open overlay with a new one; "OK" closes it.
    void showAboutOverlay();
    void closeAboutOverlay();

    KelvUI& getSurface() noexcept { return surface; }
    AboutOverlay* getAboutOverlay() const noexcept { return aboutOverlay.get(); }
    juce::File getUserPresetFile() const;
    int getSizeIndex() const noexcept { return sizeIndex; }
    bool areTooltipsEnabled() const noexcept { return tooltipsEnabled; }

private:
    void installParameterCallbacks();
    void changeParameter (const char* id, float normalisedValue);
    void changeParameterPlain (const char* id, float plainValue);
    float rawValue (const char* id) const;
    void installPresetCallbacks();
    PresetRecord currentPresetValues (const juce::String& name) const;

    Kelvaro2AudioProcessor& kelvaroProcessor;
    const juce::File settingsFolder;
    KelvUI surface;
    // The host's vent value and the engine's sample rate at the last sync.
    std::pair<float, double> lastHostSide { -1.0f, -1.0 };
    std::unique_ptr<AboutOverlay> aboutOverlay;
    std::vector<PresetRecord> factoryPresets;
    std::vector<PresetRecord> userPresets;
    // This window's saves and deletes the file could not take yet; each write replays them.
    kelvaro::presets::PendingPresetChanges pendingPresetChanges;
    // The "Save Preset" dialog wears this look, so it never outlives the editor.
    KelvAlertLookAndFeel alertLookAndFeel;
    juce::Component::SafePointer<juce::AlertWindow> saveDialog;
    int sizeIndex = 0;
    bool tooltipsEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelvaro2AudioProcessorEditor)
};
