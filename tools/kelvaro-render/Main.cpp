#include <juce_audio_processors/juce_audio_processors.h>

#include "HostReport.h"
#include "PluginHost.h"

#include <iostream>

namespace
{
int usage()
{
    std::cerr << "usage: kelvaro-render info [--plugin PATH]\n";
    return 2;
}

int runInfo (const juce::StringArray& args)
{
    juce::File bundle = kelvaro::host::defaultBundle (juce::File (KELVARO_BUILT_BUNDLE));
    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--plugin" && i + 1 < args.size())
            bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else
            return usage();
    }

    juce::String error;
    juce::PluginDescription description;
    if (! kelvaro::host::describeVst3 (bundle, description, error))
    {
        std::cerr << "kelvaro-render: " << error << "\n";
        return 1;
    }

    auto instance = kelvaro::host::loadVst3 (bundle, 48000.0, 512, error);
    if (instance == nullptr)
    {
        std::cerr << "kelvaro-render: cannot load " << bundle.getFullPathName() << ": " << error << "\n";
        return 1;
    }

    std::cout << "Plug-in:   " << bundle.getFullPathName() << "\n"
              << kelvaro::host::describeForHost (description, *instance);
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juceInit;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty())
        return usage();

    const auto command = args[0];
    args.remove (0);

    if (command == "info")
        return runInfo (args);
    return usage();
}
