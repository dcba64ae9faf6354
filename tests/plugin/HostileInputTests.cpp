// Inputs found by fuzzing (fuzz/), kept as regression tests with the input
// that broke the plug-in as data: saved states that hung or crashed the XML
// reader or carried NaN in, and text that converted to NaN.

#include "plugin/ParameterLayout.h"
#include "support/AudioChecks.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using kelvaro::test::plainValue;
using kelvaro::test::setPlain;
using kelvaro::test::stateOf;

namespace
{
juce::MemoryBlock bytes (std::initializer_list<unsigned char> b)
{
    return { b.begin(), b.size() };
}

juce::MemoryBlock stateBlock (const juce::String& xml)
{
    const auto text = xml.toStdString();
    juce::MemoryBlock block ("VC2!", 4);
    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) text.size());
    block.append (&length, 4);
    block.append (text.data(), text.size() + 1);
    return block;
}

// What p saves restores into a fresh instance with every value p holds, and
// that instance saves the same state again.
void expectSavedStateRestoresItself (Kelvaro2AudioProcessor& p)
{
    const auto saved = stateOf (p);
    Kelvaro2AudioProcessor q;
    q.setStateInformation (saved.getData(), (int) saved.getSize());
    for (auto* id : { "speed", "mode", "theme", "vent", "shape", "enabled" })
        EXPECT_EQ (plainValue (q, id), plainValue (p, id)) << id;
    EXPECT_EQ (stateOf (q), saved);
}

float peakOfFullScaleBlock (Kelvaro2AudioProcessor& p)
{
    auto buffer = kelvaro::test::fullScaleNoise (2, 512, 9);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    return kelvaro::test::peakOf (buffer);
}
} // namespace

// The first four made the framework's XML reader run past the end of the text
// or loop for ever (found by the fuzzer); the others are the same faults, and
// unbounded entity expansion, in well-formed XML. All count as corrupt blocks:
// nothing changes, and the next save writes the same state as before.
TEST (HostileInput, StatesThatBrokeTheXmlReaderChangeNothing)
{
    juce::String deep = "<PARAMS>";
    for (int i = 0; i < 20000; ++i)
        deep << "<a>";

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "invalid UTF-8 at the end", bytes ({ 'V', 'C', '2', '!', 0x3e, 0xff, 0x3e, 0x3e, '<', 'P', '>', 0xff }) },
        { "a lead byte without its continuation",
          bytes ({ 'V', 'C', '2', '!', 0x4b, 0x01, 0x00, 0x0a, '<', 'A', '<', '?', 0xd2, '?', '>' }) },
        { "a processing instruction followed by text",
          bytes ({ 'V', 'C', '2', '!', 0x4b, 0x01, 0x00, 0x00, '<', 'P', '>', '<', '?', '?', '>', 'R' }) },
        { "an unquoted value before a processing instruction",
          bytes ({ 'V', 'C', '2', '!', 0x3f, 0x3f, 0x3e, 0x0a, '<', 'M', '>', '<', 's', '"', '<', '?', '?', '>', '0' }) },
        { "well-formed, with an instruction inside", stateBlock (R"(<PARAMS><?note?>x<PARAM id="speed" value="9"/></PARAMS>)") },
        { "nested twenty thousand deep", stateBlock (deep) },
        { "entities from a document type",
          stateBlock (R"(<!DOCTYPE PARAMS [<!ENTITY e "<PARAM id='speed' value='9'/>">]><PARAMS>&e;</PARAMS>)") },
    };

    Kelvaro2AudioProcessor p;
    setPlain (p, kelvaro::params::speed, 55.0f);
    setPlain (p, kelvaro::params::shape, 0.4f);
    const auto before = stateOf (p);
    for (const auto& [what, block] : cases)
    {
        p.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (stateOf (p), before) << what;
    }
}

// "nan" is no value: the parameter keeps what it had, the state saved next
// says so, and the audio stays finite. Infinities clamp like any large value.
TEST (HostileInput, NotANumberInAStateIsIgnored)
{
    const auto seed = stateBlock (R"(<PARAMS><PARAM id="vent" value="nan"/><PARAM id="shape" value="nan"/>)"
                                  R"(<PARAM id="enabled" value="nan"/><PARAM id="speed" value="inf"/>)"
                                  R"(<PARAM id="mode" value="-inf"/></PARAMS>)");
    Kelvaro2AudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    setPlain (p, kelvaro::params::vent, 0.3f);
    setPlain (p, kelvaro::params::shape, 0.6f);
    setPlain (p, kelvaro::params::mode, 2.0f);
    p.setStateInformation (seed.getData(), (int) seed.getSize());

    EXPECT_FLOAT_EQ (plainValue (p, "vent"), 0.3f);
    EXPECT_FLOAT_EQ (plainValue (p, "shape"), 0.6f);
    EXPECT_EQ (plainValue (p, "enabled"), 1.0f);
    EXPECT_EQ (plainValue (p, "speed"), 149.0f);
    EXPECT_EQ (plainValue (p, "mode"), 0.0f);
    EXPECT_LE (peakOfFullScaleBlock (p), kelvaro::test::loudestAllowed);
    expectSavedStateRestoresItself (p);
}

// A repeated attribute: the value held and the value saved were different
// ones, so a save and reload changed the setting.
TEST (HostileInput, RepeatedAttributeSavesTheValueItSet)
{
    const auto block = stateBlock (R"(<PARAMS><PARAM id="vent" value="0.3" value="0.7"/>)"
                                   R"(<PARAM id="shape" id="speed" value="0.2"/></PARAMS>)");
    Kelvaro2AudioProcessor p;
    p.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FLOAT_EQ (plainValue (p, "vent"), 0.3f);
    EXPECT_FLOAT_EQ (plainValue (p, "shape"), 0.2f);
    expectSavedStateRestoresItself (p);
}

// A repeated element: the NaN check looked at the first, the parameter state
// took the last, so "nan" reached a parameter (found by the fuzzer). An
// element of another type with the parameter's id counts the same.
TEST (HostileInput, RepeatedElementIsCheckedAsItIsRestored)
{
    const auto block = stateBlock (R"(<PARAMS><PARAM id="vent" value="nan"/><PARAM id="shape" value="0.2"/>)"
                                   R"(<PARAM id="vent" value="nan"/><PARAM id="shape" value="-inf"/>)"
                                   R"(<PARAM id="speed" value="9"/><PARAM id="speed" value="30"/>)"
                                   R"(<NOTE id="mode" value="2"/><PARAM id="mode" value="nan"/>)"
                                   R"(<PARAM id="theme" value="1"/><PAARM id="theme" value="nan"/></PARAMS>)");
    Kelvaro2AudioProcessor p;
    setPlain (p, kelvaro::params::vent, 0.4f);
    setPlain (p, kelvaro::params::mode, 1.0f);
    setPlain (p, kelvaro::params::theme, 2.0f);
    p.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FLOAT_EQ (plainValue (p, "vent"), 0.4f);
    EXPECT_EQ (plainValue (p, "shape"), 0.0f);
    EXPECT_EQ (plainValue (p, "speed"), 30.0f);
    EXPECT_EQ (plainValue (p, "mode"), 1.0f);
    EXPECT_EQ (plainValue (p, "theme"), 2.0f);
    expectSavedStateRestoresItself (p);
}

// Typed "nan" converted to NaN, which no range clamps; a NaN duct amount from
// a host then froze the filters' design on NaN and the output with it.
TEST (HostileInput, NotANumberAsTextOrFromAHost)
{
    Kelvaro2AudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    for (auto* id : { "vent", "shape" })
    {
        auto* parameter = p.parameters.getParameter (id);
        for (auto* text : { "nan", "-nan", "NaN" })
            EXPECT_EQ (parameter->getValueForText (text), 0.0f) << id << " <- " << text;
        EXPECT_EQ (parameter->getValueForText ("inf"), 1.0f) << id;
    }

    setPlain (p, kelvaro::params::speed, 99.0f);
    setPlain (p, kelvaro::params::mode, 1.0f);
    p.parameters.getParameter ("shape")->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
    EXPECT_LE (peakOfFullScaleBlock (p), kelvaro::test::loudestAllowed);
    setPlain (p, kelvaro::params::speed, 98.0f);
    EXPECT_LE (peakOfFullScaleBlock (p), kelvaro::test::loudestAllowed);

    // Back to a number, the duct is designed from it again.
    setPlain (p, kelvaro::params::shape, 0.5f);
    peakOfFullScaleBlock (p);
    EXPECT_FLOAT_EQ (p.getEngine().lastShape, 0.5f);
}
