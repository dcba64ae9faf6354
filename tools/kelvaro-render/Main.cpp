/*
 * Command-line entry point that picks a mode from the first argument: info, demo, snapshot, or
 * rendering for anything else. Each mode parses its own arguments into local settings and hands
 * off to the host library. Rendering either configures one plug-in and renders one file, or with
 * --out-dir gives runBatchCommand a factory that configures a fresh instance per file. The helpers
 * return process exit codes: 0 on success, 1 for a reported failure, 2 for a usage error. main
 * fixes the display environment and starts JUCE before any mode runs.
 */
#include <juce_audio_processors/juce_audio_processors.h>

#include "BatchCommand.h"
#include "Demo.h"
#include "HostReport.h"
#include "OfflineRender.h"
#include "ParameterSetter.h"
#include "PluginHost.h"
#include "PresetApply.h"
#include "ProgressBar.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace
{
constexpr const char* usageText =
    "usage: kelvaro-render INPUT OUTPUT [--preset NAME] [--set NAME=VALUE]... [--block N] [--plugin PATH]\n"
    "       kelvaro-render INPUT... --out-dir FOLDER [--format wav|flac] [--skip-existing]\n"
    "                      [--jobs N] [--report FILE.csv|FILE.json] [the options above]\n"
    "       kelvaro-render info [--plugin PATH]\n"
    "       kelvaro-render demo FOLDER [--seconds S] [--plugin PATH]\n"
    "       kelvaro-render snapshot OUTPUT.png [key=value]...   (see kelvaro-snapshot)\n"
    "\n"
    "Runs an audio file through the Kelvaro VST3 plug-in and writes the result as\n"
    "WAV (32-bit float) or FLAC (24-bit), chosen by OUTPUT's extension. The input's\n"
    "format is read from its content (WAV, RF64, W64, AIFF, AIFF-C, FLAC, CAF, Ogg\n"
    "Vorbis, Opus, MP3, ...), at any sample rate, mono or stereo.\n"
    "NAME is a parameter ID or host name (speed, mode, vent, shape or Duct, enabled\n"
    "or On, theme); VALUE a number in range, a value name or a choice's index,\n"
    "e.g. --set speed=60 --set mode=HIGH --set vent=0.8 --set mode=2.\n"
    "--preset takes a built-in preset (\"SUBTLE AIR\", \"ICE BLAST\") or one saved in\n"
    "the editor; --set values apply after it.\n"
    "\n"
    "With --out-dir, each INPUT becomes FOLDER/<its name>.wav (or .flac for FLAC\n"
    "inputs, or as --format says), N files at a time (default: one per core). A\n"
    "file that fails does not stop the others. --skip-existing leaves outputs that\n"
    "are already there alone. The summary gives each file's loudness (LUFS),\n"
    "loudness range (LU) and true peak (dBTP) before and after; --report writes\n"
    "the same as CSV or JSON.\n";

int fail (const juce::String& message)
{
    std::cerr << "kelvaro-render: " << message << "\n";
    return 1;
}

// Usage errors print to stderr and exit with 2, while help prints the same text to stdout and
// exits with 0.
int usage()
{
    std::cerr << usageText;
    return 2;
}

int help()
{
    std::cout << usageText;
    return 0;
}

juce::File fileArgument (const juce::String& path)
{
    // Relative paths resolve against the working directory; absolute ones are kept as given.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

std::unique_ptr<juce::AudioPluginInstance> loadOrReport (const juce::File& bundle, juce::String& error)
{
    // Loads at 44.1 kHz with 512-sample blocks and prefixes any error with the bundle's path.
    auto instance = kelvaro::host::loadVst3 (bundle, 44100.0, 512, error);
    if (instance == nullptr)
        error = "cannot load " + bundle.getFullPathName() + ": " + error;
    return instance;
}

int runInfo (const juce::StringArray& args)
{
    // --plugin replaces the default bundle; any other argument is a usage error.
    juce::File bundle = kelvaro::host::defaultBundle (juce::File (KELVARO_BUILT_BUNDLE));
    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--plugin" && i + 1 < args.size())
            bundle = fileArgument (args[++i]);
        else
            return usage();
    }

    juce::String error;
    juce::PluginDescription description;
    // The description is read before an instance is loaded, and both must succeed.
    if (! kelvaro::host::describeVst3 (bundle, description, error))
        return fail (error);
    auto instance = loadOrReport (bundle, error);
    if (instance == nullptr)
        return fail (error);

    std::cout << "Plug-in:   " << bundle.getFullPathName() << "\n"
              << kelvaro::host::describeForHost (description, *instance);
    return 0;
}

void warn (const juce::String& message)
{
    if (message.isNotEmpty())
        std::cerr << "kelvaro-render: warning: " << message << "\n";
}

// A finite number within [low, high], or an error message naming the option.
juce::String parseNumber (const juce::String& option, const juce::String& text, double low, double high, double& value)
{
    const auto t = text.trim();
    // The character check rejects text that getDoubleValue would still turn into a number, such as
    // "12abc", and requiring a digit rejects "." or "-".
    const bool looksNumeric = t.isNotEmpty() && t.containsOnly ("0123456789.+-eE")
                              && t.containsAnyOf ("0123456789");
    value = t.getDoubleValue();
    // E.g. --seconds 0.05 is below the range and fails, and "1e999" passes the character check but
    // parses as infinity and fails as well.
    if (! looksNumeric || ! std::isfinite (value) || value < low || value > high)
        return option + " needs a number from " + juce::String (low) + " to " + juce::String (high) + ", got \""
               + text + "\"";
    return {};
}

std::unique_ptr<juce::AudioPluginInstance> configuredPlugin (const juce::File& bundle, const juce::String& preset,
                                                            const juce::StringArray& assignments, juce::String& error)
{
    auto plugin = loadOrReport (bundle, error);
    if (plugin == nullptr)
        return nullptr;
    // The preset, searched among built-ins and the user preset file, goes first and every --set
    // follows in order, so assignments override it; the first error drops the instance.
    if (preset.isNotEmpty())
        if (error = kelvaro::host::applyPresetByName (*plugin, preset, kelvaro::host::userPresetFile()); error.isNotEmpty())
            return nullptr;
    for (const auto& assignment : assignments)
        if (error = kelvaro::host::applyAssignment (*plugin, assignment); error.isNotEmpty())
            return nullptr;
    return plugin;
}

int runRender (const juce::StringArray& args)
{
    kelvaro::host::RenderRequest request;
    juce::StringArray assignments;
    juce::String preset;
    juce::File bundle = kelvaro::host::defaultBundle (juce::File (KELVARO_BUILT_BUNDLE));
    juce::StringArray positional;
    kelvaro::host::BatchCommand batch;
    // Batch concurrency defaults to the CPU count unless --jobs is given.
    batch.jobs = juce::SystemStats::getNumCpus();
    juce::String outDir, batchOption;
    bool batchForm = false;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--set" && hasValue)
            assignments.add (args[++i]);
        else if (a == "--preset" && hasValue)
        {
            // A blank preset name is refused rather than taken as no preset.
            preset = args[++i];
            if (preset.trim().isEmpty())
                return fail ("--preset needs a preset name");
        }
        else if (a == "--block" && hasValue)
        {
            const auto text = args[++i];
            // Digits only, so signs and decimals are refused here; e.g. "-1" fails, "256" sets
            // 256.
            if (! text.containsOnly ("0123456789") || text.isEmpty())
                return fail ("--block needs a whole number, got \"" + text + "\"");
            request.blockSize = text.length() > 6 ? 0 : text.getIntValue(); // longer ones are out of range anyway
        }
        else if (a == "--plugin" && hasValue)
            bundle = fileArgument (args[++i]);
        else if (a == "--out-dir" && hasValue)
        {
            // --out-dir switches to the batch form wherever it appears among the arguments.
            batchForm = true;
            outDir = args[++i];
            if (outDir.isEmpty())
                return fail ("no output folder given (the folder's name is empty)");
        }
        else if (a == "--format" && hasValue)
        {
            // batchOption remembers the last batch-only option, so the single-file form can name
            // it in its error.
            batchOption = a;
            if (const auto text = args[++i]; ! kelvaro::host::parseBatchFormat (text, batch.format))
                return fail ("--format needs wav or flac, got \"" + text + "\"");
        }
        else if (a == "--skip-existing")
            batchOption = a, batch.skipExisting = true;
        else if (a == "--jobs" && hasValue)
        {
            batchOption = a;
            const auto text = args[++i];
            // At most three digits are parsed; anything else becomes 0 and fails the range check,
            // e.g. "4x" or "1000".
            batch.jobs = text.containsOnly ("0123456789") && text.length() <= 3 ? text.getIntValue() : 0;
            if (batch.jobs < 1 || batch.jobs > kelvaro::host::maxBatchJobs)
                return fail ("--jobs needs a whole number from 1 to " + juce::String (kelvaro::host::maxBatchJobs)
                             + ", got \"" + text + "\"");
        }
        else if (a == "--report" && hasValue)
            batchOption = a, batch.report = fileArgument (args[++i]);
        else if (a.startsWith ("--"))
            return fail ("unknown or incomplete option " + a);
        else
            positional.add (a);
    }

    if (batchForm)
    {
        // Each input keeps the argument as typed next to the resolved file.
        for (const auto& p : positional)
            batch.inputs.push_back ({ p, fileArgument (p) });
        batch.folder = fileArgument (outDir);
        batch.blockSize = request.blockSize;
        // The factory captures bundle, preset and assignments by reference; they stay in scope for
        // the whole runBatchCommand call.
        return kelvaro::host::runBatchCommand (batch, [&] (juce::String& error)
                                               { return configuredPlugin (bundle, preset, assignments, error); });
    }
    // --format, --skip-existing, --jobs or --report without --out-dir is an error rather than
    // ignored.
    if (batchOption.isNotEmpty())
        return fail (batchOption + " works only with --out-dir");
    if (positional.size() != 2)
        return usage();

    // Checked here because resolving an empty name gives the working directory itself.
    if (positional[1].isEmpty())
        return fail ("no output file given (the output's name is empty)");
    request.inputArgument = positional[0];
    request.input = fileArgument (positional[0]);
    request.output = fileArgument (positional[1]);
    // Path problems are reported before any plug-in is loaded.
    if (auto problem = kelvaro::host::checkRenderPaths (request); problem.isNotEmpty())
        return fail (problem);

    juce::String error;
    auto plugin = configuredPlugin (bundle, preset, assignments, error);
    if (plugin == nullptr)
        return fail (error);

    // Only worth drawing for files that take a moment.
    const bool showProgress = isatty (STDERR_FILENO) != 0 && kelvaro::host::durationSeconds (request.input) > 5.0;
    kelvaro::host::ProgressBar bar (std::cerr);
    // The bar is drawn only when stderr is a terminal and the input lasts over five seconds; the
    // callback passes frames done and total.
    if (showProgress)
        request.onProgress = [&bar] (juce::int64 done, juce::int64 total) { bar.show (done, total); };

    const auto result = kelvaro::host::renderFile (*plugin, request);
    // Cleared before any message is printed, so a drawn bar does not mix with it; clearing one
    // never drawn is harmless here.
    bar.clear();
    if (! result.ok)
        return fail (result.error);
    // Truncation and clipping are warnings only: the exit code stays 0.
    warn (kelvaro::host::truncationWarning (result));
    warn (kelvaro::host::clippingWarning (result, request.output));

    // Duration is frames over rate, e.g. 96 000 frames at 48000 Hz prints 2.00 s.
    std::cout << "Rendered " << juce::String ((double) result.numFrames / result.sampleRate, 2) << " s of "
              << result.numChannels << "-channel audio at " << result.sampleRate << " Hz to "
              << request.output.getFullPathName() << "\n";
    return 0;
}
juce::File snapshotTool()
{
    // A kelvaro-snapshot next to this executable is preferred over the KELVARO_SNAPSHOT_TOOL path.
    const auto beside = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("kelvaro-snapshot");
    return beside.existsAsFile() ? beside : juce::File (KELVARO_SNAPSHOT_TOOL);
}

int runDemoCommand (const juce::StringArray& args)
{
    juce::File bundle = kelvaro::host::defaultBundle (juce::File (KELVARO_BUILT_BUNDLE));
    juce::File folder;
    double seconds = 6.0;
    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--plugin" && i + 1 < args.size())
            bundle = fileArgument (args[++i]);
        else if (args[i] == "--seconds" && i + 1 < args.size())
        {
            if (auto problem = parseNumber ("--seconds", args[++i], 0.1, 600.0, seconds); problem.isNotEmpty())
                return fail (problem);
        }
        else if (folder == juce::File() && ! args[i].startsWith ("--"))
            folder = fileArgument (args[i]);
        else
            return usage();
    }
    if (folder == juce::File())
        return usage();
    return kelvaro::host::runDemo (folder, bundle, snapshotTool(), seconds);
}

// The editor pictures come from a sibling tool built on the plug-in's own code.
int runSnapshot (const juce::StringArray& args)
{
    juce::StringArray command { snapshotTool().getFullPathName() };
    command.addArray (args);
    juce::ChildProcess process;
    if (! process.start (command))
        return fail ("cannot run " + command[0]);
    // The tool's output is relayed to stdout and its exit code becomes this command's.
    std::cout << process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return (int) process.getExitCode();
}
} // namespace

int main (int argc, char* argv[])
{
    // Nothing here needs a display. Without DISPLAY, JUCE (the plug-in's copy
    // too) would still try ":0" and tie the run to whatever X server is there
    // at the moment; when that one goes away, Xlib ends the process on the
    // spot, before any temporary output is removed. A display that cannot
    // exist keeps the run headless.
    if (const char* display = std::getenv ("DISPLAY"); display == nullptr || *display == 0)
        ::setenv ("DISPLAY", ":32767", 1);
    // Created after DISPLAY is set, so JUCE and the plug-in both see the value chosen above.
    juce::ScopedJuceInitialiser_GUI juceInit;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty())
        return usage();
    // --help or -h anywhere in the arguments takes precedence over every mode.
    if (args.contains ("--help") || args.contains ("-h"))
        return help();
    // Drops the mode word for the named modes; the render form instead gets all arguments, since
    // its first one is an input file.
    const juce::StringArray rest (args.begin() + 1, args.size() - 1);
    if (args[0] == "info")
        return runInfo (rest);
    if (args[0] == "demo")
        return runDemoCommand (rest);
    if (args[0] == "snapshot")
        return runSnapshot (rest);
    return runRender (args);
}
