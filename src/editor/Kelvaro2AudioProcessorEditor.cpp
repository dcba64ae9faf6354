/*
 * The plug-in window. The constructor wires the surface's callbacks to host parameter changes,
 * loads the factory and user presets, reads the per-user size and tooltip switches, sizes the
 * window and starts a 30 Hz timer. Edits leave the surface only through changeParameter, each as a
 * complete host gesture. Their values come back to the surface only on the next timer tick, when
 * syncFromParameters copies the processor's raw values into the surface fields and repaints only
 * if something changed. The about overlay, while it exists, is a full-size child above the
 * surface, owned through a unique_ptr.
 */
#include "editor/Kelvaro2AudioProcessorEditor.h"

#include "editor/AboutOverlay.h"
#include "editor/PresetLibrary.h"
#include "engine/ResponseModel.h"
#include "plugin/Kelvaro2AudioProcessor.h"
#include "plugin/ParameterLayout.h"

#include <tuple>

namespace params = kelvaro::params;

Kelvaro2AudioProcessorEditor::Kelvaro2AudioProcessorEditor (Kelvaro2AudioProcessor& p, juce::File folder)
    : AudioProcessorEditor (p), kelvaroProcessor (p), settingsFolder (std::move (folder))
{
    // The surface is added first so that a later about overlay lands on top of it.
    addAndMakeVisible (surface);
    installParameterCallbacks();

    // The order matters: both lists must be filled before refreshPresetList builds the combined
    // list from them.
    factoryPresets = kelvaro::presets::builtInPresets();
    loadUserPresets();
    refreshPresetList();
    installPresetCallbacks();

    // Settings are read once here; nothing is written until the user changes one.
    sizeIndex = kelvaro::settings::readSwitch (settingsFolder.getChildFile (kelvaro::settings::scaleFileName)) ? 1 : 0;
    surface.sizeIndex = juce::jlimit (0, 1, sizeIndex);
    surface.repaint();
    surface.onSizeChange = [this] (int index) { setWindowSize (index); };

    tooltipsEnabled = kelvaro::settings::readSwitch (settingsFolder.getChildFile (kelvaro::settings::tooltipsFileName));
    surface.tooltipsEnabled = tooltipsEnabled;
    surface.repaint();
    surface.onTooltipsChange = [this] (bool on) { setTooltipsEnabled (on); };

    // setSize calls resized, which lays the surface over the full window.
    if (sizeIndex == 1)
        setSize (largeWidth, largeHeight);
    else
        setSize (smallWidth, smallHeight);

    // The panel starts closed every time the window opens.
    surface.panelOpen = false;
    surface.repaint();
    // Stopped first in the destructor, so no tick reaches members that are being destroyed.
    startTimerHz (30);
}

Kelvaro2AudioProcessorEditor::~Kelvaro2AudioProcessorEditor()
{
    stopTimer();
    // An open "Save Preset" dialog wears this editor's look and would save into it: it goes first.
    delete saveDialog.getComponent();
}

void Kelvaro2AudioProcessorEditor::installParameterCallbacks()
{
    // Plain values are clamped to their known ranges before conversion: speed to 0..maxSpeed, and
    // mode and theme to their counts.
    surface.onSpeedChange = [this] (int speed)
    { changeParameterPlain (params::speed, (float) juce::jlimit (0, params::maxSpeed, speed)); };
    surface.onModeChange = [this] (int mode)
    { changeParameterPlain (params::mode, (float) juce::jlimit (0, params::numModes - 1, mode)); };
    surface.onThemeChange = [this] (int theme)
    { changeParameterPlain (params::theme, (float) juce::jlimit (0, params::numThemes - 1, theme)); };
    surface.onVentChange = [this] (float vent) { changeParameter (params::vent, juce::jlimit (0.0f, 1.0f, vent)); };
    surface.onShapeChange = [this] (float shape) { changeParameter (params::shape, juce::jlimit (0.0f, 1.0f, shape)); };

    // The response is computed at the engine's current sample rate, from the speed, mode and shape
    // the surface passes in. It fills count magnitudes.
    surface.getResponse = [this] (const double* frequencies, double* magnitudes, int count, int speed, int mode, float shape)
    { computeResponse (kelvaroProcessor.getEngineSampleRate(), speed, mode, shape, frequencies, magnitudes, count); };
    surface.getVent = [this] { return rawValue (params::vent); };
}

// Each call is one complete host gesture, also in the middle of a drag.
void Kelvaro2AudioProcessorEditor::changeParameter (const char* id, float normalisedValue)
{
    // An unknown id changes nothing.
    if (auto* parameter = kelvaroProcessor.parameters.getParameter (id))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (normalisedValue);
        parameter->endChangeGesture();
    }
}

void Kelvaro2AudioProcessorEditor::changeParameterPlain (const char* id, float plainValue)
{
    if (auto* parameter = kelvaroProcessor.parameters.getParameter (id))
        changeParameter (id, parameter->convertTo0to1 (plainValue));
}

float Kelvaro2AudioProcessorEditor::rawValue (const char* id) const
{
    const auto* value = kelvaroProcessor.parameters.getRawParameterValue (id);
    // An id with no raw value reads as 0.
    return value != nullptr ? value->load() : 0.0f;
}

void Kelvaro2AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
}

void Kelvaro2AudioProcessorEditor::resized()
{
    // The overlay is kept at the full size so it still dims everything and its card stays centred.
    surface.setBounds (getLocalBounds());
    if (aboutOverlay != nullptr)
        aboutOverlay->setBounds (getLocalBounds());
}

void Kelvaro2AudioProcessorEditor::showAboutOverlay()
{
    // Close first, so at most one overlay exists at a time.
    closeAboutOverlay();
    aboutOverlay = std::make_unique<AboutOverlay> (kelvaro::about::text(), [this] { closeAboutOverlay(); });
    aboutOverlay->setBounds (getLocalBounds());
    addAndMakeVisible (*aboutOverlay);
}

void Kelvaro2AudioProcessorEditor::closeAboutOverlay()
{
    if (aboutOverlay == nullptr)
        return;

    // Runs inside the overlay's own "OK" click: after this nothing may touch it.
    removeChildComponent (aboutOverlay.get());
    aboutOverlay.reset();
}

void Kelvaro2AudioProcessorEditor::timerCallback()
{
    syncFromParameters();
}

void Kelvaro2AudioProcessorEditor::syncFromParameters()
{
    // What the surface draws from the processor; the surface repaints only
    // when it changed since the last sync. The host's own vent value and the
    // engine's sample rate are compared with what the last sync saw.
    const auto mirrored = [this]
    {
        // A snapshot of every field this sync writes, compared after the writes to decide whether
        // to repaint.
        return std::tuple (surface.speed, surface.darkTheme, surface.retroTheme, surface.mode, surface.vent,
                           surface.shape, surface.enabled);
    };
    const auto before = mirrored();
    const auto hostSide = std::pair (rawValue (params::vent), kelvaroProcessor.getEngineSampleRate());
    const bool hostSideMoved = hostSide != lastHostSide;
    // lastHostSide starts at -1, so the first sync always refreshes the response and repaints.
    // After that, only a real change in sample rate refreshes the response.
    if (! juce::exactlyEqual (hostSide.second, lastHostSide.second))
        surface.responseSourceChanged();
    lastHostSide = hostSide;

    const int speed = (int) rawValue (params::speed); // truncates toward zero
    // In danger mode speed is held in maxOrdinarySpeed..maxSpeed, otherwise in
    // 0..maxOrdinarySpeed. maxOrdinarySpeed itself fits both.
    surface.speed = surface.dangerMode ? juce::jlimit (params::maxOrdinarySpeed, params::maxSpeed, speed)
                                       : juce::jlimit (0, params::maxOrdinarySpeed, speed);

    // Theme is truncated. Any value other than dark or retro leaves both flags false.
    const int theme = (int) rawValue (params::theme);
    surface.darkTheme = theme == params::dark;
    surface.retroTheme = theme == params::retro;

    // A negative mode falls to low, and anything past spark is held at spark.
    const int mode = juce::roundToInt (rawValue (params::mode));
    if (mode < 0)
    {
        surface.mode = params::low;
    }
    else
    {
        const int limited = std::min (mode, (int) params::spark);
        // modeBeforeSpark is saved only on entering spark, so later ticks already in spark keep
        // the earlier mode.
        if (limited == params::spark && surface.mode != params::spark)
            surface.modeBeforeSpark = surface.mode;
        surface.mode = limited;
    }

    surface.vent = juce::jlimit (0.0f, 1.0f, rawValue (params::vent));
    surface.shape = juce::jlimit (0.0f, 1.0f, rawValue (params::shape));
    surface.enabled = rawValue (params::enabled) >= 0.5f;

    // The host's vent value is compared unclamped, so a move outside 0..1 still repaints even
    // though surface.vent does not change.
    if (mirrored() != before || hostSideMoved)
        surface.repaint();
}

void Kelvaro2AudioProcessorEditor::setWindowSize (int index)
{
    // Any index other than 0 or 1 is clamped. The file stores true for the large size.
    sizeIndex = juce::jlimit (0, 1, index);
    surface.sizeIndex = sizeIndex;
    surface.repaint();

    // A failed write leaves the old file; the window changes all the same.
    kelvaro::settings::writeSwitch (settingsFolder.getChildFile (kelvaro::settings::scaleFileName), sizeIndex == 1);

    if (sizeIndex == 1)
        setSize (largeWidth, largeHeight);
    else
        setSize (smallWidth, smallHeight);
}

void Kelvaro2AudioProcessorEditor::setTooltipsEnabled (bool on)
{
    tooltipsEnabled = on;
    // Only the editor's flag and the file change here. surface.tooltipsEnabled is not touched.
    kelvaro::settings::writeSwitch (settingsFolder.getChildFile (kelvaro::settings::tooltipsFileName), on);
}
