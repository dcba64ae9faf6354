/*
 * End-to-end tests of the render tool. Each test writes a short noise-plus-10 kHz-tone file into
 * the fixture's scratch folder, runs the built tool on it as a child process, then reads the
 * result back. It then compares samples, rate and channel count, or checks the exit code and the
 * message text in the combined output. Every run gets the built plug-in bundle appended by
 * runTool.
 */
#include "RenderToolSupport.h"

using namespace render_tests;

TEST_F (RenderTool, RendersEveryFormatAndLayout)
{
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    struct Case
    {
        const char* in;
        // A null format makes writeSignal fall back to WAV.
        juce::AudioFormat* format;
        int channels;
        double rate;
        // Cases b and c write a different format than they read, so conversion is checked along
        // with processing.
        const char* out;
    };
    const Case cases[] = {
        { "a.wav", nullptr, 2, 44100.0, "a-out.wav" },
        { "b.aiff", &aiff, 1, 48000.0, "b-out.flac" },
        { "c.flac", &flac, 2, 96000.0, "c-out.wav" },
    };
    for (const auto& c : cases)
    {
        const auto in = writeSignal (c.in, c.channels, c.rate, 0.25, c.format);
        const auto out = dir.getChildFile (c.out);
        // Blocks of 100 need not divide the length: 0.25 s at 44100 Hz is 11025 frames, which is
        // 110 full blocks plus a 25-frame tail.
        const auto run = runTool ({ in.getFullPathName(), out.getFullPathName(), "--set", "speed=99", "--block", "100" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        double rate = 0.0;
        const auto original = read (in);
        const auto rendered = read (out, &rate);
        EXPECT_EQ (rate, c.rate);
        ASSERT_EQ (rendered.getNumChannels(), c.channels) << c.out;
        // Equal lengths show that the render neither pads nor cuts the audio, whatever the block
        // split.
        ASSERT_EQ (rendered.getNumSamples(), original.getNumSamples());
        // Speed 99 in LOW lifts the 10 kHz tone.
        EXPECT_GT (rendered.getRMSLevel (0, 0, rendered.getNumSamples()),
                   1.3f * original.getRMSLevel (0, 0, original.getNumSamples())) << c.out;
    }
}

TEST_F (RenderTool, ParametersByIdOrHostName)
{
    const auto in = writeSignal ("in.wav", 2, 48000.0, 0.2);
    const auto out = dir.getChildFile ("off.wav");

    // Switched off, the plug-in passes the audio through bit for bit.
    auto run = runTool ({ in.getFullPathName(), out.getFullPathName(), "--set", "speed=149", "--set", "Mode=SPARK",
                          "--set", "On=Off" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // Zero difference means every 16-bit sample came back identical.
    EXPECT_EQ (maxDifference (read (out), read (in)), 0.0f);

    // Fully dry through the vent, also unchanged; by host name and ID alike.
    run = runTool ({ in.getFullPathName(), out.getFullPathName(), "--set", "Fan Speed=80", "--set", "vent=0",
                     "--set", "duct=0.5", "--set", "mode=HIGH" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // The tolerance lies far below one 16-bit step (1/32768, about 3e-5), so in effect the samples
    // must match after quantisation.
    EXPECT_LT (maxDifference (read (out), read (in)), 1.0e-6f);
}

TEST_F (RenderTool, BadInputFailsWithoutWritingAnything)
{
    const auto in = writeSignal ("in.wav", 2, 44100.0, 0.1);
    const auto threeChannels = writeSignal ("three.wav", 3, 44100.0, 0.1);
    const auto notAudio = dir.getChildFile ("text.wav");
    notAudio.replaceWithText ("hello");
    const auto existing = dir.getChildFile ("existing.wav");
    existing.replaceWithText ("keep me");

    struct Case
    {
        juce::StringArray args;
        const char* message;
    };
    const auto i = in.getFullPathName();
    const auto o = existing.getFullPathName();
    // Each case pairs an argument list with a substring that the tool's output must contain.
    const Case cases[] = {
        { { dir.getChildFile ("missing.wav").getFullPathName(), o }, "no input file" },
        { { notAudio.getFullPathName(), o }, "cannot read" },
        { { i, dir.getChildFile ("x.mp3").getFullPathName() }, "unknown output format" },
        { { i, i }, "must not be the input" },
        { { i, o, "--set", "loudness=3" }, "unknown parameter" },
        { { i, o, "--set", "vent=1.5" }, "outside" },
        { { i, o, "--set", "speed=-1" }, "outside" },
        { { i, o, "--set", "mode=TURBO" }, "not a value" },
        { { i, o, "--set", "speed" }, "expected NAME=VALUE" },
        { { i, o, "--block", "0" }, "block size" },
        { { i, o, "--block", "x" }, "whole number" },
        { { i, o, "--frobnicate" }, "unknown or incomplete option" },
        { { threeChannels.getFullPathName(), o }, "does not accept 3-channel" },
    };
    for (const auto& c : cases)
    {
        const auto run = runTool (c.args);
        EXPECT_NE (run.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        // The existing output file serves as the target in most cases and must keep its text, so
        // no error may touch it.
        EXPECT_EQ (existing.loadFileAsString(), "keep me");
        // The .mp3 target from the unknown-format case must not be created either.
        EXPECT_FALSE (dir.getChildFile ("x.mp3").exists());
    }
    // Nothing but the files written above, no leftovers of partial renders.
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 4);
}

TEST_F (RenderTool, PresetsByNameBuiltInAndUser)
{
    const auto in = writeSignal ("in.wav", 2, 48000.0, 0.2);
    const auto a = dir.getChildFile ("a.wav"), b = dir.getChildFile ("b.wav");

    // Built-in name in any letter case; "ICE BLAST" matches its settings given one by one.
    ASSERT_EQ (runTool ({ in.getFullPathName(), a.getFullPathName(), "--preset", "ice blast" }).exitCode, 0);
    ASSERT_EQ (runTool ({ in.getFullPathName(), b.getFullPathName(), "--set", "speed=99", "--set", "duct=0.47" })
                   .exitCode, 0);
    // The preset name is matched without regard to case, and it must render the same as its two
    // settings given one by one.
    EXPECT_LT (maxDifference (read (a), read (b)), 1.0e-6f);

    // --set applies after the preset.
    ASSERT_EQ (runTool ({ in.getFullPathName(), a.getFullPathName(), "--preset", "SUBTLE AIR", "--set", "On=Off" })
                   .exitCode, 0);
    // On=Off set after the preset wins, so the output equals the input exactly.
    EXPECT_EQ (maxDifference (read (a), read (in)), 0.0f);

    // A user preset from the settings folder under HOME (a scratch one here).
    const auto oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    // The child inherits this environment, so the tool looks for user presets under the scratch
    // folder.
    setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1);
    dir.getChildFile (".config/VellmoorKelvaro").createDirectory();
    dir.getChildFile (".config/VellmoorKelvaro/userPresets.xml")
        .replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?><UserPresets>
                             <Preset name="Mine" speed="0" mode="2" vent="1.0" shape="0.0" enabled="0"/></UserPresets>)");
    const auto mine = runTool ({ in.getFullPathName(), a.getFullPathName(), "--preset", "Mine" });
    const auto unknown = runTool ({ in.getFullPathName(), b.getFullPathName(), "--preset", "Nope" });
    // HOME is restored before any ASSERT below can return early and leave it changed.
    setenv ("HOME", oldHome.toRawUTF8(), 1);

    ASSERT_EQ (mine.exitCode, 0) << mine.output;
    // The file a is rewritten here, so this compares the user preset's render, not the earlier
    // one.
    EXPECT_EQ (maxDifference (read (a), read (in)), 0.0f); // that preset switches the effect off
    EXPECT_NE (unknown.exitCode, 0);
    EXPECT_TRUE (unknown.output.contains ("unknown preset \"Nope\"")) << unknown.output;
    // The error for an unknown preset lists the available names, including the user preset.
    EXPECT_TRUE (unknown.output.contains ("\"Mine\"")) << unknown.output;
}

// The main job of `make run`, in short: a demo render per preset with pictures.
TEST_F (RenderTool, DemoWritesRendersPicturesAndATable)
{
    // The demo command writes into a folder of its own. Half a second of input keeps the run
    // short.
    const auto run = runTool ({ "demo", dir.getChildFile ("demo").getFullPathName(), "--seconds", "0.5" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    for (auto name : { "demo-input.wav", "subtle-air.wav", "ice-blast.wav", "spark-80.wav", "subtle-air.png",
                       "ice-blast.png", "spark-80.png" })
        EXPECT_TRUE (dir.getChildFile ("demo").getChildFile (name).existsAsFile()) << name;
    for (auto row : { "SUBTLE AIR", "ICE BLAST", "SPARK 80", "high band", "LUFS", "dBTP" })
        EXPECT_TRUE (run.output.contains (row)) << run.output;
    // Every preset's picture must have been produced, not replaced by this marker.
    EXPECT_FALSE (run.output.contains ("[no picture]")) << run.output;
}
