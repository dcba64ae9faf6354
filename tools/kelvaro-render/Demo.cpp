/*
 * Drives the demo: writes a synthetic stereo signal to disk, then for each entry of a fixed render
 * list loads a fresh plug-in, configures it, renders the input, measures the output, asks an
 * external tool for an editor picture and prints one table row. The list pairs each built-in
 * preset with the editor settings that show it, plus one extra SPARK setting. The input is
 * measured once and every output is compared against that measurement. A load, configure or render
 * failure ends the demo with exit code 1; a missing picture only marks the row.
 */
#include "Demo.h"

#include "OfflineRender.h"
#include "ParameterSetter.h"
#include "PluginHost.h"
#include "PresetApply.h"
#include "SignalAnalysis.h"
#include "editor/PresetLibrary.h"
#include "engine/AirRules.h"

#include <iostream>

namespace kelvaro::host
{
namespace
{
constexpr double demoRate = 48000.0;

// One row of the demo: preset or assignments configure the plug-in, snapshotArgs go to the picture
// tool, and fileStem names both the .wav and the .png.
struct DemoRender
{
    juce::String title, fileStem;
    juce::String preset;          // a built-in preset, or empty
    juce::StringArray assignments; // otherwise these settings
    juce::StringArray snapshotArgs;
};

juce::String slug (const juce::String& name)
{
    // Keeps lowercase letters, digits and spaces, then turns each space into a hyphen; e.g.
    // "Subtle Air!" becomes "subtle-air", and two spaces in a row become two hyphens.
    return name.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789 ").trim().replace (" ", "-");
}

std::vector<DemoRender> demoRenders()
{
    std::vector<DemoRender> list;
    for (const auto& p : kelvaro::presets::builtInPresets())
    {
        // The preset's mode index is clamped into 0..numModes-1 before it picks a name from this
        // list.
        const char* modes[] = { "low", "med", "high", "spark" };
        // Preset rows leave assignments empty and instead turn the preset's values into snapshot
        // arguments, so the picture shows the same settings the audio used.
        list.push_back ({ p.name, slug (p.name), p.name, {},
                          { "speed=" + juce::String (p.speed), juce::String ("mode=") + modes[juce::jlimit (0, kelvaro::rules::numModes - 1, p.mode)],
                            "vent=" + juce::String (p.vent), "duct=" + juce::String (p.shape),
                            juce::String ("on=") + (p.enabled ? "1" : "0") } });
    }
    // This row sets mode by its value name for the plug-in and in lowercase for the snapshot tool.
    list.push_back ({ "SPARK 80", "spark-80", {}, { "mode=SPARK", "speed=80" }, { "mode=spark", "speed=80", "theme=dark" } });
    return list;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double rate)
{
    // The stream from createOutputStream writes at the end of an existing file, so an old file
    // would otherwise be appended to.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), rate, (unsigned int) buffer.getNumChannels(), 24, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

juce::AudioBuffer<float> readAll (const juce::File& file)
{
    // An unreadable file yields an empty buffer, which is analysed as is.
    std::unique_ptr<juce::AudioFormatReader> reader (audioFormats().createReaderFor (file));
    juce::AudioBuffer<float> b;
    if (reader != nullptr)
    {
        b.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&b, 0, b.getNumSamples(), 0, true, true);
    }
    return b;
}

juce::String decibels (double dB)
{
    // One decimal, right-aligned in six characters so columns line up; e.g. -12.3 becomes " -12.3
    // dB".
    return juce::String (dB, 1).paddedLeft (' ', 6) + " dB";
}

juce::String beforeAfter (double before, double after, int width)
{
    return formatBeforeAfter (before, after).paddedRight (' ', width);
}

juce::String signedDecibels (double dB)
{
    // A plus sign only above 0.05 dB, so values that round to 0.0 show none; e.g. 2.0 prints "+2.0
    // dB", 0.04 prints "0.0 dB".
    return (dB > 0.05 ? "+" : "") + juce::String (dB, 1) + " dB";
}

bool snapshot (const juce::File& tool, const juce::File& png, const juce::StringArray& args)
{
    juce::StringArray command { tool.getFullPathName(), png.getFullPathName() };
    command.addArray (args);
    juce::ChildProcess process;
    // A tool that cannot start gives false, and the row is marked without a picture.
    if (! process.start (command, juce::ChildProcess::wantStdErr))
        return false;
    // Captured output is read to the end before the 60-second wait for exit.
    process.readAllProcessOutput();
    return process.waitForProcessToFinish (60000) && process.getExitCode() == 0;
}
} // namespace

int runDemo (const juce::File& folder, const juce::File& bundle, const juce::File& snapshotTool, double seconds)
{
    if (! folder.createDirectory())
        return std::cerr << "kelvaro-render: cannot create " << folder.getFullPathName() << "\n", 1;

    const auto input = folder.getChildFile ("demo-input.wav");
    const auto signal = makeDemoSignal (demoRate, seconds);
    if (! writeWav (input, signal, demoRate))
        return std::cerr << "kelvaro-render: cannot write " << input.getFullPathName() << "\n", 1;
    const auto before = analyse (signal, demoRate);

    // The header's column widths match the paddings of 12, 16, 11 and 17 used for each row below.
    std::cout << "Kelvaro demo: " << juce::String (seconds, 1) << " s of stereo audio at 48 kHz through "
              << bundle.getFullPathName() << "\n"
              << "Results in " << folder.getFullPathName() << "\n\n"
              << juce::String ("render").paddedRight (' ', 12) << "  loudness (LUFS)   range (LU)   "
              << "true peak (dBTP)   high band (>8 kHz) before -> after\n";

    for (const auto& render : demoRenders())
    {
        juce::String error;
        // A fresh instance per row, so settings from one preset never carry into the next.
        auto plugin = loadVst3 (bundle, demoRate, 512, error);
        if (plugin == nullptr)
            return std::cerr << "kelvaro-render: cannot load " << bundle.getFullPathName() << ": " << error << "\n", 1;

        if (render.preset.isNotEmpty())
            error = applyPresetByName (*plugin, render.preset, {});
        // Each assignment runs only while no error is recorded, so the first failure is the one
        // reported.
        for (const auto& a : render.assignments)
            if (error.isEmpty())
                error = applyAssignment (*plugin, a);
        if (error.isNotEmpty())
            return std::cerr << "kelvaro-render: " << error << "\n", 1;

        const auto output = folder.getChildFile (render.fileStem + ".wav");
        const auto result = renderFile (*plugin, { input.getFullPathName(), input, output, 512, {} });
        if (! result.ok)
            return std::cerr << "kelvaro-render: " << result.error << "\n", 1;
        // Clipping is only a warning; the row is still measured and printed.
        if (const auto clipped = clippingWarning (result, output); clipped.isNotEmpty())
            std::cerr << "kelvaro-render: warning: " << clipped << "\n";

        // The output is read back from disk, so the measurement is of what the file holds.
        const auto after = analyse (readAll (output), demoRate);
        const bool pictured = snapshotTool.existsAsFile()
                              && snapshot (snapshotTool, folder.getChildFile (render.fileStem + ".png"), render.snapshotArgs);

        std::cout << render.title.paddedRight (' ', 12) << "  " << beforeAfter (before.loudnessLufs, after.loudnessLufs, 16)
                  << "  " << beforeAfter (before.loudnessRangeLu, after.loudnessRangeLu, 11) << "  "
                  << beforeAfter (before.truePeakDb, after.truePeakDb, 17) << "  " << decibels (before.highBandDb) << " -> "
                  << decibels (after.highBandDb) << "  (" << signedDecibels (after.highBandDb - before.highBandDb) << ")" << (pictured ? "" : "  [no picture]") << "\n";
    }
    std::cout << "\nListen to the .wav files and look at the .png files in " << folder.getFullPathName() << "\n";
    return 0;
}
} // namespace kelvaro::host
