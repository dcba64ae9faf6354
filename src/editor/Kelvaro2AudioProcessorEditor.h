#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/PresetRecord.h"
#include "editor/SettingsFiles.h"
#include "surface/KelvUI.h"

#include <vector>

class Kelvaro2AudioProcessor;

// The plug-in window: hosts the surface, turns its callbacks into host
// gestures, mirrors the parameters into it 30 times a second and keeps the
// per-user window size and tooltip switch.
class Kelvaro2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::Timer
{
public:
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
    void refreshPresetList();

    KelvUI& getSurface() noexcept { return surface; }
    int getSizeIndex() const noexcept { return sizeIndex; }
    bool areTooltipsEnabled() const noexcept { return tooltipsEnabled; }
    const juce::File& getSettingsFolder() const noexcept { return settingsFolder; }

private:
    void installParameterCallbacks();
    void changeParameter (const char* id, float normalisedValue);
    void changeParameterPlain (const char* id, float plainValue);
    float rawValue (const char* id) const;

    Kelvaro2AudioProcessor& kelvaroProcessor;
    const juce::File settingsFolder;
    KelvUI surface;
    std::vector<PresetRecord> factoryPresets;
    std::vector<PresetRecord> userPresets;
    int sizeIndex = 0;
    bool tooltipsEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelvaro2AudioProcessorEditor)
};
