/*
 * Turns a user's NAME=VALUE text into a normalised value on a hosted plug-in's parameter and sets
 * it as one host gesture. findParameter matches a parameter ID or displayed name in any case, then
 * falls back to a fixed table from short IDs to displayed names. applyAssignment chooses between a
 * value name, a choice index and a number by probing the texts the parameter shows at 0 and 1 and,
 * for stepped parameters, at each step.
 */
#include "ParameterSetter.h"

namespace kelvaro::host
{
namespace
{
// An optional sign, then digits with at most one dot: "-3.5", "+2" and ".5" pass, "1e3", "" and
// "1.2.3" do not.
bool isNumber (const juce::String& text)
{
    auto t = text.trim();
    if (t.startsWithChar ('-') || t.startsWithChar ('+'))
        t = t.substring (1);
    return t.isNotEmpty() && t.containsOnly ("0123456789.") && t.indexOfChar ('.') == t.lastIndexOfChar ('.');
}

// Only parameters exposing HostedAudioProcessorParameter have an ID; for others only the name can
// match.
juce::String idOf (juce::AudioProcessorParameter& p)
{
    if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (&p))
        return withId->getParameterID();
    return {};
}

// Every value text a stepped parameter can show.
juce::StringArray valueNames (juce::AudioProcessorParameter& p)
{
    juce::StringArray names;
    // Fewer than 2 or more than 64 steps gives no names, so continuous parameters have none.
    const int steps = p.getNumSteps();
    if (steps < 2 || steps > 64)
        return names;
    // Evenly spaced samples, e.g. 3 steps read 0, 0.5 and 1; repeated texts are kept once, so the
    // list can be shorter than the step count.
    for (int i = 0; i < steps; ++i)
        names.addIfNotAlreadyThere (p.getText ((float) i / (float) (steps - 1), 64));
    return names;
}
} // namespace

// Only when no ID or name matches is the table tried, calling again with the mapped name, e.g.
// "speed" looks for "Fan Speed".
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& idOrName)
{
    for (auto* p : instance.getParameters())
        if (idOf (*p).equalsIgnoreCase (idOrName) || p->getName (64).equalsIgnoreCase (idOrName))
            return p;

    // VST3 hosting identifies parameters by number; match the IDs the
    // plug-in declares through its host names instead.
    static const std::pair<const char*, const char*> knownIds[] = {
        { "speed", "Fan Speed" }, { "mode", "Mode" }, { "theme", "Theme" },
        { "vent", "Vent" },       { "shape", "Duct" }, { "enabled", "On" },
    };
    for (auto [id, name] : knownIds)
        if (idOrName.equalsIgnoreCase (id))
            return findParameter (instance, name);
    return nullptr;
}

juce::String applyAssignment (juce::AudioPluginInstance& instance, const juce::String& assignment)
{
    if (! assignment.containsChar ('='))
        return "expected NAME=VALUE, got \"" + assignment + "\"";

    // Split at the first '=', so the value may itself contain '='; both sides are trimmed.
    const auto name = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    auto* p = findParameter (instance, name);
    if (p == nullptr)
        return "unknown parameter \"" + name + "\"";

    const auto names = valueNames (*p);
    const int named = names.indexOf (value, true);
    // When the texts at both ends read as numbers, value names and indices are ignored and only a
    // number is accepted.
    const bool numericRange = isNumber (p->getText (0.0f, 64)) && isNumber (p->getText (1.0f, 64));

    float normalised = 0.0f;
    // Up to three digits with no sign or dot, e.g. "2" on a four-choice parameter gives 2/3.
    const bool isIndex = value.isNotEmpty() && value.containsOnly ("0123456789") && value.length() <= 3;
    // Name matching is case-sensitive; the second of three names gives 0.5.
    if (named >= 0 && ! numericRange)
    {
        normalised = (float) named / (float) (names.size() - 1);
    }
    else if (isIndex && ! numericRange && ! names.isEmpty())
    {
        // A choice's index, as host automation data has it.
        const int index = value.getIntValue();
        if (index >= names.size())
            return "value " + value + " for \"" + p->getName (64) + "\" is outside 0 .. " + juce::String (names.size() - 1)
                   + " (or one of " + names.joinIntoString (", ") + ")";
        normalised = (float) index / (float) (names.size() - 1);
    }
    else if (isNumber (value) && numericRange)
    {
        // The range check uses the displayed ends, in displayed units; the normalised value then
        // comes from the parameter's own text conversion.
        const double low = p->getText (0.0f, 64).getDoubleValue();
        const double high = p->getText (1.0f, 64).getDoubleValue();
        const double v = value.getDoubleValue();
        if (v < low || v > high)
            return "value " + value + " for \"" + p->getName (64) + "\" is outside " + p->getText (0.0f, 64) + " .. "
                   + p->getText (1.0f, 64);
        normalised = p->getValueForText (value);
    }
    else
    {
        return "\"" + value + "\" is not a value of \"" + p->getName (64) + "\""
               + (names.isEmpty() || numericRange ? juce::String() : " (one of " + names.joinIntoString (", ") + ")");
    }

    // The gesture makes the change reach the plug-in as one host edit.
    p->beginChangeGesture();
    p->setValueNotifyingHost (normalised);
    p->endChangeGesture();
    return {};
}
} // namespace kelvaro::host
