#include <juce_audio_processors/juce_audio_processors.h>

#include "Demo.h"
#include "HostReport.h"
#include "OfflineRender.h"
#include "ParameterSetter.h"
#include "PluginHost.h"
#include "PresetApply.h"

#include <iostream>
#include <unistd.h>

namespace
{
constexpr const char* usageText =
    "usage: kelvaro-render INPUT OUTPUT [--preset NAME] [--set NAME=VALUE]... [--block N] [--plugin PATH]\n"
    "       kelvaro-render info [--plugin PATH]\n"
    "       kelvaro-render demo FOLDER [--seconds S] [--plugin PATH]\n"
    "       kelvaro-render snapshot OUTPUT.png [key=value]...   (see kelvaro-snapshot)\n"
    "\n"
    "Runs an audio file (WAV, AIFF or FLAC) through the Kelvaro VST3 plug-in and\n"
    "writes the result as WAV or FLAC. NAME is a parameter ID or host name\n"
    "(speed, mode, vent, shape or Duct, enabled or On, theme); VALUE a number in\n"
    "range or a value name, e.g. --set speed=60 --set mode=HIGH --set vent=0.8.\n"
    "--preset takes a built-in preset (\"SUBTLE AIR\", \"ICE BLAST\") or one saved in\n"
    "the editor; --set values apply after it.\n";

int fail (const juce::String& message)
{
    std::cerr << "kelvaro-render: " << message << "\n";
    return 1;
}

int usage()
{
    std::cerr << usageText;
    return 2;
}

juce::File fileArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

std::unique_ptr<juce::AudioPluginInstance> loadOrReport (const juce::File& bundle, juce::String& error)
{
    auto instance = kelvaro::host::loadVst3 (bundle, 44100.0, 512, error);
    if (instance == nullptr)
        error = "cannot load " + bundle.getFullPathName() + ": " + error;
    return instance;
}

int runInfo (const juce::StringArray& args)
{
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
    if (! kelvaro::host::describeVst3 (bundle, description, error))
        return fail (error);
    auto instance = loadOrReport (bundle, error);
    if (instance == nullptr)
        return fail (error);

    std::cout << "Plug-in:   " << bundle.getFullPathName() << "\n"
              << kelvaro::host::describeForHost (description, *instance);
    return 0;
}

// A one-line bar on stderr, redrawn in place.
void drawProgress (double fraction)
{
    const int width = 40;
    const int filled = juce::roundToInt (fraction * width);
    std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), ' ') << "] "
              << juce::roundToInt (fraction * 100.0) << "%" << std::flush;
}

int runRender (const juce::StringArray& args)
{
    kelvaro::host::RenderRequest request;
    juce::StringArray assignments;
    juce::String preset;
    juce::File bundle = kelvaro::host::defaultBundle (juce::File (KELVARO_BUILT_BUNDLE));
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--set" && hasValue)
            assignments.add (args[++i]);
        else if (a == "--preset" && hasValue)
            preset = args[++i];
        else if (a == "--block" && hasValue)
        {
            const auto text = args[++i];
            if (! text.containsOnly ("0123456789") || text.isEmpty())
                return fail ("--block needs a whole number, got \"" + text + "\"");
            request.blockSize = text.getIntValue();
        }
        else if (a == "--plugin" && hasValue)
            bundle = fileArgument (args[++i]);
        else if (a.startsWith ("--"))
            return fail ("unknown or incomplete option " + a);
        else
            positional.add (a);
    }
    if (positional.size() != 2)
        return usage();

    request.input = fileArgument (positional[0]);
    request.output = fileArgument (positional[1]);
    if (auto problem = kelvaro::host::checkRenderPaths (request); problem.isNotEmpty())
        return fail (problem);

    juce::String error;
    auto plugin = loadOrReport (bundle, error);
    if (plugin == nullptr)
        return fail (error);

    if (preset.isNotEmpty())
        if (auto problem = kelvaro::host::applyPresetByName (*plugin, preset, kelvaro::host::userPresetFile());
            problem.isNotEmpty())
            return fail (problem);

    for (const auto& assignment : assignments)
        if (auto problem = kelvaro::host::applyAssignment (*plugin, assignment); problem.isNotEmpty())
            return fail (problem);

    // Only worth drawing for files that take a moment.
    const bool showProgress = isatty (STDERR_FILENO) != 0 && kelvaro::host::durationSeconds (request.input) > 5.0;
    if (showProgress)
        request.onProgress = [] (double fraction) { drawProgress (fraction); };

    const auto result = kelvaro::host::renderFile (*plugin, request);
    if (showProgress)
        std::cerr << "\r" << std::string (48, ' ') << "\r";
    if (! result.ok)
        return fail (result.error);

    std::cout << "Rendered " << juce::String ((double) result.numFrames / result.sampleRate, 2) << " s of "
              << result.numChannels << "-channel audio at " << result.sampleRate << " Hz to "
              << request.output.getFullPathName() << "\n";
    return 0;
}
juce::File snapshotTool()
{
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
            seconds = juce::jlimit (0.1, 600.0, args[++i].getDoubleValue());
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
    std::cout << process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return (int) process.getExitCode();
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juceInit;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h")
        return usage();
    const juce::StringArray rest (args.begin() + 1, args.size() - 1);
    if (args[0] == "info")
        return runInfo (rest);
    if (args[0] == "demo")
        return runDemoCommand (rest);
    if (args[0] == "snapshot")
        return runSnapshot (rest);
    return runRender (args);
}
