/*
 * Loads the built VST3 bundle through the host helpers and checks what a host would see. That
 * covers the factory description, the buses and latency, the parameter names and defaults, state
 * transfer between instances and the text report. It also covers the error for a missing bundle,
 * the audio gain against computeResponse, and the editor size read from per-user settings. Each
 * test loads its own instance at 48 kHz with 512-sample blocks unless it needs other settings.
 */
#include "HostReport.h"
#include "PluginHost.h"
#include "engine/ResponseModel.h"

#include <gtest/gtest.h>

namespace
{
const juce::File builtBundle { KELVARO_BUILT_BUNDLE };

std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::String error;
    auto instance = kelvaro::host::loadVst3 (builtBundle, 48000.0, 512, error);
    // A failed load is reported here without stopping the test, and nullptr is returned so that
    // callers can ASSERT on it.
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& p, const juce::String& name)
{
    for (auto* param : p.getParameters())
        if (param->getName (64) == name)
            return param;
    return nullptr;
}
} // namespace

TEST (HostView, FactoryDescription)
{
    juce::PluginDescription d;
    juce::String error;
    ASSERT_TRUE (kelvaro::host::describeVst3 (builtBundle, d, error)) << error;
    EXPECT_EQ (d.name, "Kelvaro");
    EXPECT_EQ (d.descriptiveName, "Kelvaro");
    EXPECT_EQ (d.manufacturerName, "Vellmoor");
    EXPECT_EQ (d.version, "0.0.1");
    EXPECT_EQ (d.category, "Fx");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_FALSE (d.isInstrument);
}

TEST (HostView, BusesLatencyAndParameters)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (p->getName(), "Kelvaro");
    EXPECT_EQ (p->getTotalNumInputChannels(), 2);
    EXPECT_EQ (p->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p->getLatencySamples(), 0);
    EXPECT_FALSE (p->acceptsMidi());

    // The six parameters in order, then the host bypass the wrapper adds.
    const auto& params = p->getParameters();
    ASSERT_EQ (params.size(), 7);
    const char* names[] = { "Fan Speed", "Mode", "Theme", "Vent", "Duct", "On" };
    const char* defaults[] = { "0", "LOW", "Light", "1.00", "0.00", "On" };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (params[i]->getName (64), names[i]);
        EXPECT_EQ (params[i]->getCurrentValueAsText(), defaults[i]) << names[i];
    }
    EXPECT_EQ (p->getBypassParameter(), params[6]);

    // Normalised 1.0 is the top of each range: 149 for speed, and SPARK, the last choice, for
    // mode.
    EXPECT_EQ (params[0]->getText (1.0f, 32), "149");
    EXPECT_EQ (params[1]->getText (1.0f, 32), "SPARK");
}

TEST (HostView, StateRestoresIntoAnotherInstance)
{
    auto a = load();
    auto b = load();
    ASSERT_TRUE (a != nullptr && b != nullptr);

    // setValueNotifyingHost takes a normalised value, so 120/149 lands on speed 120 and 1.0 on the
    // last mode.
    findParameter (*a, "Fan Speed")->setValueNotifyingHost (120.0f / 149.0f);
    findParameter (*a, "Mode")->setValueNotifyingHost (1.0f);
    findParameter (*a, "Duct")->setValueNotifyingHost (0.25f);
    findParameter (*a, "On")->setValueNotifyingHost (0.0f);

    juce::MemoryBlock state;
    a->getStateInformation (state);
    // State travels as an opaque memory block; b's texts must then equal what was set on a.
    b->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (findParameter (*b, "Fan Speed")->getCurrentValueAsText(), "120");
    EXPECT_EQ (findParameter (*b, "Mode")->getCurrentValueAsText(), "SPARK");
    EXPECT_EQ (findParameter (*b, "Duct")->getCurrentValueAsText(), "0.25");
    EXPECT_EQ (findParameter (*b, "On")->getCurrentValueAsText(), "Off");
}

TEST (HostView, ReportListsWhatAHostSees)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    juce::PluginDescription d;
    juce::String error;
    ASSERT_TRUE (kelvaro::host::describeVst3 (builtBundle, d, error));
    const auto report = kelvaro::host::describeForHost (d, *p);
    // The report is matched by fragments, so its layout may change as long as each of these
    // strings still appears.
    for (auto expected : { "Vellmoor", "0.0.1", "Fx (effect)", "Input (Stereo", "Latency:   0 samples",
                           "Fan Speed", "range 0 .. 149", "default LOW", "Duct" })
        EXPECT_TRUE (report.contains (expected)) << expected << "\n" << report;
}

TEST (HostView, MissingBundleIsAnError)
{
    juce::String error;
    auto p = kelvaro::host::loadVst3 (juce::File ("/nonexistent/Nothing.vst3"), 48000.0, 512, error);
    EXPECT_EQ (p, nullptr);
    EXPECT_TRUE (error.contains ("no plug-in at")) << error;
}

TEST (HostView, SineComesOutWithTheModelledGain)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;
    juce::String error;
    auto p = kelvaro::host::loadVst3 (builtBundle, sampleRate, blockSize, error);
    ASSERT_NE (p, nullptr) << error;

    // Speed 60, HIGH, duct 0.3, fully wet.
    findParameter (*p, "Fan Speed")->setValueNotifyingHost (60.0f / 149.0f);
    // With four modes, 2/3 selects index 2, the same mode that is passed to computeResponse below.
    findParameter (*p, "Mode")->setValueNotifyingHost (2.0f / 3.0f);
    findParameter (*p, "Duct")->setValueNotifyingHost (0.3f);
    p->prepareToPlay (sampleRate, blockSize);

    for (double frequency : { 500.0, 5000.0 })
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double inSquares = 0.0, outSquares = 0.0;
        // One second of audio in 480-sample blocks makes 100 blocks; both channels get the same
        // 0.01-amplitude sine.
        for (int start = 0; start < (int) sampleRate; start += blockSize)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, 0.01f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency
                                                                        * (start + i) / sampleRate));
            // Only the second half, from sample 24000 on, is summed, which leaves out the filters'
            // start-up. That half holds whole cycles of both tones (250 at 500 Hz, 2500 at 5 kHz),
            // so the RMS ratio is the steady gain.
            if (start >= (int) sampleRate / 2)
                for (int i = 0; i < blockSize; ++i)
                    inSquares += juce::square ((double) buffer.getSample (0, i));
            p->processBlock (buffer, midi);
            if (start >= (int) sampleRate / 2)
                for (int i = 0; i < blockSize; ++i)
                    outSquares += juce::square ((double) buffer.getSample (0, i));
        }

        double modelled = 0.0;
        computeResponse (sampleRate, 60, 2, 0.3f, &frequency, &modelled, 1);
        // The RMS ratio of channel 0 must match the modelled magnitude to within 0.05 dB.
        EXPECT_NEAR (juce::Decibels::gainToDecibels (std::sqrt (outSquares / inSquares)),
                     juce::Decibels::gainToDecibels (modelled), 0.05)
            << frequency << " Hz";
    }
    p->releaseResources();
}

// The editor opens from the bundle at the size stored in the per-user settings
// folder; HOME points at a scratch folder so the real one is never touched.
TEST (HostView, EditorOpensAtTheStoredSize)
{
    const juce::TemporaryFile homeHolder;
    const auto home = homeHolder.getFile();
    const auto oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    ASSERT_TRUE (home.createDirectory());
    // The final argument 1 makes setenv overwrite the existing HOME.
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    const auto folder = home.getChildFile (".config/VellmoorKelvaro");
    const auto sizeOfEditor = [] () -> juce::Rectangle<int>
    {
        juce::String error;
        auto p = kelvaro::host::loadVst3 (builtBundle, 48000.0, 512, error);
        if (p == nullptr)
            return {};
        std::unique_ptr<juce::AudioProcessorEditor> editor (p->createEditor());
        return editor != nullptr ? editor->getLocalBounds() : juce::Rectangle<int>();
    };

    EXPECT_EQ (sizeOfEditor(), juce::Rectangle<int> (560, 420));
    // With no settings folder the editor opens at the default 560 × 420, and opening it must not
    // create the folder.
    EXPECT_FALSE (folder.exists()); // opening reads, never creates

    ASSERT_TRUE (folder.createDirectory());
    folder.getChildFile ("scale.txt").replaceWithText ("1");
    // A stored scale of 1 gives 700 × 525, which is 1.25 times the default in each direction; a
    // stored 0 gives the default again.
    EXPECT_EQ (sizeOfEditor(), juce::Rectangle<int> (700, 525));
    folder.getChildFile ("scale.txt").replaceWithText ("0");
    EXPECT_EQ (sizeOfEditor(), juce::Rectangle<int> (560, 420));

    // HOME is restored before the scratch folder is removed, so later tests see the real value.
    setenv ("HOME", oldHome.toRawUTF8(), 1);
    home.deleteRecursively();
}
