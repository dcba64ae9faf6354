/*
 * Builds a plain-text description of a loaded plug-in for the info command: identity from its
 * PluginDescription, then each bus, latency, tail, MIDI use and every parameter read from the live
 * instance. The two helpers each format one bus or one parameter as a line.
 */
#include "HostReport.h"

namespace kelvaro::host
{
namespace
{
juce::String describeBus (const juce::AudioProcessor::Bus& bus)
{
    return bus.getName() + " (" + bus.getCurrentLayout().getDescription() + ", "
           + juce::String (bus.getNumberOfChannels()) + " ch"
           + (bus.isEnabled() ? "" : ", disabled") + ")";
}

juce::String describeParameter (juce::AudioProcessorParameter& p)
{
    const int steps = p.getNumSteps();
    // Step counts of 0 or 1, and the largest int, are taken as continuous, so no step count is
    // printed for them.
    const bool stepped = steps > 1 && steps < 0x7fffffff;
    return p.getName (64).paddedRight (' ', 12)
           + " range " + p.getText (0.0f, 32) + " .. " + p.getText (1.0f, 32)
           + (stepped ? " (" + juce::String (steps) + " steps)" : juce::String())
           + ", default " + p.getText (p.getDefaultValue(), 32)
           + ", now " + p.getCurrentValueAsText();
}
} // namespace

juce::String describeForHost (const juce::PluginDescription& d, juce::AudioPluginInstance& instance)
{
    juce::String s;
    s << "Name:      " << d.descriptiveName << "\n"
      << "Vendor:    " << d.manufacturerName << "\n"
      << "Version:   " << d.version << "\n"
      << "Category:  " << d.category << (d.isInstrument ? " (instrument)" : " (effect)") << "\n"
      << "Format:    " << d.pluginFormatName << "\n";

    for (int i = 0; i < instance.getBusCount (true); ++i)
        s << "Input:     " << describeBus (*instance.getBus (true, i)) << "\n";
    for (int i = 0; i < instance.getBusCount (false); ++i)
        s << "Output:    " << describeBus (*instance.getBus (false, i)) << "\n";

    s << "Latency:   " << instance.getLatencySamples() << " samples\n"
      << "Tail:      " << instance.getTailLengthSeconds() << " s\n"
      << "MIDI:      " << (instance.acceptsMidi() ? "in " : "") << (instance.producesMidi() ? "out" : "")
      << (instance.acceptsMidi() || instance.producesMidi() ? "" : "none") << "\n"
      << "Parameters (" << instance.getParameters().size() << "):\n";

    for (auto* p : instance.getParameters())
        s << "  " << describeParameter (*p) << "\n";
    return s;
}
} // namespace kelvaro::host
