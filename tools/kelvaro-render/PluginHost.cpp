/*
 * Loads a VST3 plug-in through JUCE's VST3 format: describeVst3 scans a bundle and keeps the first
 * description, loadVst3 instantiates from it, and defaultBundle chooses between the built bundle
 * and a per-user path.
 */
#include "PluginHost.h"

namespace kelvaro::host
{
// A missing path gets its own message instead of the scan's generic one.
bool describeVst3 (const juce::File& bundle, juce::PluginDescription& result, juce::String& errorMessage)
{
    if (! bundle.exists())
    {
        errorMessage = "no plug-in at " + bundle.getFullPathName();
        return false;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        errorMessage = "not a loadable VST3 bundle: " + bundle.getFullPathName();
        return false;
    }

    // A bundle holding several plug-ins yields only its first.
    result = *found.getFirst();
    return true;
}

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle,
                                                     double sampleRate,
                                                     int blockSize,
                                                     juce::String& errorMessage)
{
    juce::PluginDescription description;
    if (! describeVst3 (bundle, description, errorMessage))
        return nullptr;

    juce::VST3PluginFormat format;
    return format.createInstanceFromDescription (description, sampleRate, blockSize, errorMessage);
}

juce::File defaultBundle (const juce::File& builtBundle)
{
    if (builtBundle.exists())
        return builtBundle;
    // Returned whether or not it exists; loading then reports a missing bundle.
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3/Kelvaro.vst3");
}
} // namespace kelvaro::host
