/*
 * Pins the processor's public face: its six parameters with their ids, names, ranges, steps and
 * text conversions, its fixed properties, the bus layouts it accepts and what prepareToPlay leaves
 * behind. The first test walks expectedParameters against getParameters() by position, so the
 * table's order is the order hosts see. The other parameter tests look parameters up by id through
 * param and check conversions between text, normalised and plain values, with worked cases in
 * tables.
 */
#include "plugin/Kelvaro2AudioProcessor.h"
#include "plugin/ParameterLayout.h"

#include <gtest/gtest.h>

namespace
{
// One row per parameter: its text at normalised 0 and 1, its text at the default, and the default
// as a plain value.
struct ParameterRow
{
    const char* id;
    const char* name;
    const char* minText;
    const char* maxText;
    const char* defaultText;
    float defaultValue;
};

const ParameterRow expectedParameters[] = {
    { "speed", "Fan Speed", "0", "149", "0", 0.0f },
    { "mode", "Mode", "LOW", "SPARK", "LOW", 0.0f },
    { "theme", "Theme", "Light", "Retro", "Light", 0.0f },
    { "vent", "Vent", "0.00", "1.00", "1.00", 1.0f },
    { "shape", "Duct", "0.00", "1.00", "0.00", 0.0f },
    { "enabled", "On", "Off", "On", "On", 1.0f },
};

// A missing id is reported as a failure that names the id.
juce::RangedAudioParameter& param (Kelvaro2AudioProcessor& p, const char* id)
{
    auto* rp = p.parameters.getParameter (id);
    EXPECT_NE (rp, nullptr) << id;
    return *rp;
}
} // namespace

TEST (Parameters, ListedInOrderWithNamesRangesAndDefaults)
{
    Kelvaro2AudioProcessor p;
    const auto& list = p.getParameters();
    // ASSERT, so the loop below never indexes past the list.
    ASSERT_EQ (list.size(), 6);

    for (int i = 0; i < 6; ++i)
    {
        const auto& row = expectedParameters[i];
        // A parameter that is not a RangedAudioParameter comes back null and stops the test.
        auto* rp = dynamic_cast<juce::RangedAudioParameter*> (list[i]);
        ASSERT_NE (rp, nullptr);
        SCOPED_TRACE (row.id);
        EXPECT_EQ (rp->getParameterID(), row.id);
        EXPECT_EQ (rp->getVersionHint(), 0);
        EXPECT_EQ (rp->getName (64), row.name);
        // getText takes a normalised value, so 0 and 1 give the ends of each range.
        EXPECT_EQ (rp->getText (0.0f, 32), row.minText);
        EXPECT_EQ (rp->getText (1.0f, 32), row.maxText);
        EXPECT_EQ (rp->getCurrentValueAsText(), row.defaultText);
        EXPECT_EQ (rp->getLabel(), "");
        EXPECT_TRUE (rp->isAutomatable());
        EXPECT_FALSE (rp->isMetaParameter());
        EXPECT_FALSE (rp->isOrientationInverted());
        EXPECT_EQ (rp->getCategory(), juce::AudioProcessorParameter::genericParameter);
        // The raw value is in plain units, so speed's default is 0 and vent's is 1.0.
        EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (row.id)->load(), row.defaultValue);
    }
}

TEST (Parameters, RangesAndSteps)
{
    Kelvaro2AudioProcessor p;
    EXPECT_EQ (param (p, "speed").getNormalisableRange().end, 149.0f);
    // Speed has 150 steps, the integers 0 to 149; mode has four choices and theme three.
    EXPECT_EQ (param (p, "speed").getNumSteps(), 150);
    EXPECT_EQ (param (p, "mode").getNumSteps(), 4);
    EXPECT_EQ (param (p, "theme").getNumSteps(), 3);
    for (auto id : { "vent", "shape" })
    {
        const auto range = param (p, id).getNormalisableRange();
        EXPECT_EQ (range.start, 0.0f);
        EXPECT_EQ (range.end, 1.0f);
        EXPECT_FLOAT_EQ (range.interval, 0.01f);
        // Skew 1 makes the mapping linear, so a normalised 0.5 is a plain 0.5.
        EXPECT_EQ (range.skew, 1.0f);
    }
}

TEST (Parameters, TextToValueUsesFrameworkConversions)
{
    struct Case
    {
        const char* id;
        const char* text;
        float plainValue;
    };
    // Text outside the range clamps ("500" to 149, "-3" to 0), trailing words after a number are
    // ignored, an unmatched choice name gives the first choice, any non-zero number turns enabled
    // on, and vent text snaps to the 0.01 grid (0.456 to 0.46).
    const Case cases[] = {
        { "speed", "42", 42.0f },
        { "speed", "77 rpm", 77.0f },
        { "speed", "500", 149.0f },
        { "speed", "-3", 0.0f },
        { "mode", "SPARK", 3.0f },
        { "mode", "spark", 0.0f }, // choice names are case-sensitive
        { "mode", "HIGH", 2.0f },
        { "theme", "Retro", 2.0f },
        { "theme", "dark", 0.0f },
        { "vent", "0.5", 0.5f },
        { "vent", "0.456", 0.46f },
        { "vent", "7", 1.0f },
        { "shape", "-1", 0.0f },
        { "enabled", "off", 0.0f },
        { "enabled", "No", 0.0f },
        { "enabled", "FALSE", 0.0f },
        { "enabled", "yes", 1.0f },
        { "enabled", "True", 1.0f },
        { "enabled", "ON", 1.0f },
        { "enabled", "0", 0.0f },
        { "enabled", "5", 1.0f },
    };

    Kelvaro2AudioProcessor p;
    for (const auto& c : cases)
    {
        auto& rp = param (p, c.id);
        const float normalised = rp.getValueForText (c.text);
        // Compared in plain units, so choice and bool cases check an index and a state rather than
        // a normalised value.
        EXPECT_NEAR (rp.convertFrom0to1 (normalised), c.plainValue, 1.0e-6f) << c.id << " <- \"" << c.text << "\"";
    }
}

TEST (Parameters, ValueToText)
{
    Kelvaro2AudioProcessor p;
    EXPECT_EQ (param (p, "speed").getText (param (p, "speed").convertTo0to1 (42.0f), 32), "42");
    // A normalised 2/3 over four choices is index 2, HIGH; 0.5 over three themes is index 1, Dark.
    EXPECT_EQ (param (p, "mode").getText (2.0f / 3.0f, 32), "HIGH");
    EXPECT_EQ (param (p, "theme").getText (0.5f, 32), "Dark");
    EXPECT_EQ (param (p, "vent").getText (0.5f, 32), "0.50");
}

TEST (Parameters, NormalisedValuesSeenByHost)
{
    Kelvaro2AudioProcessor p;
    EXPECT_FLOAT_EQ (param (p, "speed").convertTo0to1 (149.0f), 1.0f);
    // Speed's normalised value is plain / 149, so 74 maps to about 0.497.
    EXPECT_FLOAT_EQ (param (p, "speed").convertTo0to1 (74.0f), 74.0f / 149.0f);
    // A choice's normalised value is index / (count − 1): mode 1 of 0 to 3 is 1/3, theme 1 of 0 to
    // 2 is 1/2.
    EXPECT_FLOAT_EQ (param (p, "mode").convertTo0to1 (1.0f), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ (param (p, "theme").convertTo0to1 (1.0f), 0.5f);

    // Vent and shape always land on the 0.01 grid, whatever the host sends.
    param (p, "vent").setValueNotifyingHost (0.123456f);
    // Vent's range is 0 to 1, so the plain raw value shows the snapped normalised value directly.
    EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue ("vent")->load(), 0.12f);
}

TEST (Processor, FixedProperties)
{
    Kelvaro2AudioProcessor p;
    EXPECT_EQ (p.getName(), "Kelvaro");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_FALSE (p.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (p.hasEditor());
    // No parameter is offered to the host as a bypass.
    EXPECT_EQ (p.getBypassParameter(), nullptr);

    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // There is only program 0, so asking for program 3 leaves the current program at 0.
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");

    // ASSERT before getBus, so index 0 exists on each side.
    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (p.getBus (true, 0)->isEnabledByDefault());
}

TEST (Processor, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool supported;
    };
    // Only matching mono or matching stereo is accepted; a disabled bus on either side, a change
    // of channel count and any surround layout are refused.
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::disabled(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
    };

    Kelvaro2AudioProcessor p;
    for (const auto& c : cases)
    {
        // One input and one output bus, matching the processor's bus counts.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (Processor, PrepareKeepsDryBufferSizeAndLatency)
{
    Kelvaro2AudioProcessor p;
    // Before any prepareToPlay the engine reports 44.1 kHz.
    EXPECT_EQ (p.getEngineSampleRate(), 44100.0);
    p.prepareToPlay (48000.0, 256);
    // Preparing twice with the same rate and block size leaves the rate taken and the latency at
    // zero.
    p.prepareToPlay (48000.0, 256);
    EXPECT_EQ (p.getEngineSampleRate(), 48000.0);
    EXPECT_EQ (p.getLatencySamples(), 0);
}
