#pragma once

#include "PluginHost.h"
#include "../support/AudioChecks.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <memory>

// What the host torture tests share: the built bundle in JUCE's VST3 host,
// parameters by their host names, full-scale processing with its peak, and a
// private X server so the editor really opens and paints.
namespace kelvaro::torture
{
inline const juce::File builtBundle { KELVARO_BUILT_BUNDLE };

using kelvaro::test::fillFullScale;
using kelvaro::test::loudestAllowed;
using kelvaro::test::peakOf;

inline std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512)
{
    juce::String error;
    auto instance = kelvaro::host::loadVst3 (builtBundle, sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

inline juce::AudioProcessorParameter& parameter (juce::AudioPluginInstance& p, const juce::String& name)
{
    for (auto* param : p.getParameters())
        if (param->getName (64) == name)
            return *param;
    ADD_FAILURE() << "no parameter " << name;
    return *p.getParameters().getFirst();
}

// The six parameters as plain values, and the text the plug-in shows for each.
struct Settings
{
    int speed = 0, mode = 0, theme = 0;
    float vent = 1.0f, shape = 0.0f;
    bool enabled = true;
};

inline void apply (juce::AudioPluginInstance& p, const Settings& s)
{
    parameter (p, "Fan Speed").setValueNotifyingHost ((float) s.speed / 149.0f);
    parameter (p, "Mode").setValueNotifyingHost ((float) s.mode / 3.0f);
    parameter (p, "Theme").setValueNotifyingHost ((float) s.theme / 2.0f);
    parameter (p, "Vent").setValueNotifyingHost (s.vent);
    parameter (p, "Duct").setValueNotifyingHost (s.shape);
    parameter (p, "On").setValueNotifyingHost (s.enabled ? 1.0f : 0.0f);
}

inline juce::String shownTexts (juce::AudioPluginInstance& p)
{
    juce::StringArray texts;
    for (auto* name : { "Fan Speed", "Mode", "Theme", "Vent", "Duct", "On" })
        texts.add (parameter (p, name).getCurrentValueAsText());
    return texts.joinIntoString (" ");
}

inline juce::String expectedTexts (const Settings& s)
{
    const char* modes[] = { "LOW", "MED", "HIGH", "SPARK" };
    const char* themes[] = { "Light", "Dark", "Retro" };
    return juce::StringArray { juce::String (s.speed), modes[s.mode], themes[s.theme], juce::String (s.vent, 2),
                               juce::String (s.shape, 2), s.enabled ? "On" : "Off" }
        .joinIntoString (" ");
}

// The host shows the values, and the plug-in's own state carries them into a
// fresh instance: both sides hold them.
inline void expectHolds (juce::AudioPluginInstance& p, const Settings& s)
{
    EXPECT_EQ (shownTexts (p), expectedTexts (s));

    juce::MemoryBlock state;
    p.getStateInformation (state);
    auto fresh = load();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (shownTexts (*fresh), expectedTexts (s)) << "as restored from the saved state";
}

// Processes full-scale noise in blocks of the given size; returns the peak.
inline float processFullScale (juce::AudioPluginInstance& p, int blockSize, int numBlocks = 20, int channels = 2)
{
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (blockSize);
    float peak = 0.0f;
    for (int b = 0; b < numBlocks; ++b)
    {
        fillFullScale (buffer, random);
        p.processBlock (buffer, midi);
        peak = std::max (peak, peakOf (buffer));
    }
    return peak;
}

// An Xvfb of the test's own. Other test processes stay off X altogether
// (TestMain.cpp), and the display number is searched for well above the ones
// people and other programs take (:0, :1, ...), so nothing else connects to
// it. The server ends with the process (-terminate: when its last client
// goes); this process holds a connection of its own for its whole life, so
// the server stays up however the editors' connections come and go.
// Both copies of JUCE, the host's and the plug-in's, look for a display once,
// when they first load libX11, and keep that answer; so the server is started
// only when neither has looked yet (true when the test runs in a process of
// its own, as under CTest). Otherwise, or without Xvfb, the editors still
// open and run, but nothing paints.
class VirtualDisplay
{
public:
    // True once the server runs and this process holds its connection to it.
    static bool isAvailable()
    {
        static const bool started = ! libraryLoaded ("libX11.so.6") && start();
        return started;
    }

private:
    static constexpr int firstNumber = 173, numbersToTry = 64;

    static bool libraryLoaded (const char* name)
    {
        void* handle = dlopen (name, RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr)
            dlclose (handle);
        return handle != nullptr;
    }

    static bool start()
    {
        void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (x11 == nullptr)
            return false;
        ignoreXErrors (x11);

        for (int number = firstNumber; number < firstNumber + numbersToTry; ++number)
            if (startOn (x11, ":" + juce::String (number)))
                return true;
        return false;
    }

    // Xvfb refuses a number that another server holds (it locks each one),
    // and reports the number once it accepts connections.
    static bool startOn (void* x11, const juce::String& name)
    {
        auto server = std::make_unique<juce::ChildProcess>();
        if (! server->start (juce::StringArray { "Xvfb", name, "-displayfd", "1", "-nolisten", "tcp", "-terminate",
                                                 "-screen", "0", "1024x768x24" },
                             juce::ChildProcess::wantStdOut))
            return false;

        char ready[16] {};
        if (server->readProcessOutput (ready, (int) sizeof (ready) - 1) <= 0)
            return false;

        using OpenDisplay = void* (*) (const char*);
        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        static void* heldConnection = nullptr;
        heldConnection = openDisplay != nullptr ? openDisplay (name.toRawUTF8()) : nullptr;
        if (heldConnection == nullptr)
        {
            server->kill();
            return false;
        }

        static std::unique_ptr<juce::ChildProcess> running;
        running = std::move (server);
        setenv ("DISPLAY", name.toRawUTF8(), 1);
        return true;
    }

    // A console program has no X error handler; Xlib's default one exits on
    // the first harmless error (a window manager's atom that Xvfb lacks).
    static void ignoreXErrors (void* x11)
    {
        if (void* setHandler = dlsym (x11, "XSetErrorHandler"))
            reinterpret_cast<void* (*) (int (*) (void*, void*))> (setHandler) ([] (void*, void*) { return 0; });
    }
};
} // namespace kelvaro::torture
