/*
 * Checks the state block the processor saves. It covers the byte layout of a fresh instance, a
 * round trip of every parameter, and how a restore clamps values, resets bare elements and keeps
 * unknown ones. It also checks that foreign or broken blocks leave both the parameters and the
 * next save unchanged. blockFromXml wraps hand-written XML through copyXmlToBinary so it can reach
 * setStateInformation. stateOf and value read results back through the parameter tree.
 */
#include "plugin/ParameterLayout.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Wraps XML text the way the processor's state block does.
juce::MemoryBlock blockFromXml (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    auto xml = juce::parseXML (xmlText);
    EXPECT_NE (xml, nullptr);
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

void restore (Kelvaro2AudioProcessor& p, const juce::MemoryBlock& block)
{
    // The size is cast because setStateInformation takes an int length.
    p.setStateInformation (block.getData(), (int) block.getSize());
}

using kelvaro::test::setPlain;
using kelvaro::test::stateOf;

float value (Kelvaro2AudioProcessor& p, const char* id)
{
    return kelvaro::test::plainValue (p, id);
}
} // namespace

TEST (StateBlock, ByteLayoutOfFreshInstance)
{
    Kelvaro2AudioProcessor p;
    const auto block = stateOf (p);
    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    ASSERT_GT (block.getSize(), 9u);

    // The first four bytes are checked both as a little-endian integer and as text, which pins the
    // byte order of the header.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    // Bytes 4 to 7 hold the length of what follows, excluding the 8 header bytes and the trailing
    // zero byte. For example, a 109-byte block records 100.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The text starts at byte 8. It must begin with an XML declaration and contain no newline, so
    // it is written on a single line.
    const juce::String text (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (bytes + 8)));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsChar ('\n'));

    auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PARAMS"));
    // Expects six PARAM children. Each id must appear in expected with its default value, and an
    // unknown id fails the ASSERT.
    EXPECT_EQ (xml->getNumChildElements(), 6);

    const std::map<juce::String, double> expected {
        { "speed", 0.0 }, { "mode", 0.0 }, { "theme", 0.0 }, { "vent", 1.0 }, { "shape", 0.0 }, { "enabled", 1.0 }
    };
    for (auto* e : xml->getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = e->getStringAttribute ("id");
        ASSERT_TRUE (expected.count (id)) << id;
        EXPECT_DOUBLE_EQ (e->getDoubleAttribute ("value"), expected.at (id)) << id;
    }
}

TEST (StateBlock, RoundTripsEveryParameter)
{
    Kelvaro2AudioProcessor a;
    // Every parameter is moved off its default, so a restore that skipped any one of them would
    // show up.
    setPlain (a, kelvaro::params::speed, 120.0f);
    setPlain (a, kelvaro::params::mode, 3.0f);
    setPlain (a, kelvaro::params::theme, 2.0f);
    setPlain (a, kelvaro::params::vent, 0.37f);
    setPlain (a, kelvaro::params::shape, 0.81f);
    setPlain (a, kelvaro::params::enabled, 0.0f);

    Kelvaro2AudioProcessor b;
    restore (b, stateOf (a));
    for (auto id : { "speed", "mode", "theme", "vent", "shape", "enabled" })
        EXPECT_FLOAT_EQ (value (b, id), value (a, id)) << id;
}

TEST (StateBlock, RestoreRules)
{
    Kelvaro2AudioProcessor p;
    setPlain (p, kelvaro::params::theme, 1.0f);
    setPlain (p, kelvaro::params::speed, 10.0f);

    // Out of range values are clamped; a missing element keeps its value.
    restore (p, blockFromXml (R"(<PARAMS><PARAM id="speed" value="200"/><PARAM id="vent" value="-4"/>
                                 <PARAM id="mode" value="2.4"/></PARAMS>)"));
    EXPECT_EQ (value (p, "speed"), 149.0f);
    EXPECT_EQ (value (p, "vent"), 0.0f);
    EXPECT_EQ (value (p, "mode"), 2.0f);
    EXPECT_EQ (value (p, "theme"), 1.0f);

    // An element without a value resets its parameter to the default.
    restore (p, blockFromXml (R"(<PARAMS><PARAM id="speed"/></PARAMS>)"));
    EXPECT_EQ (value (p, "speed"), 0.0f);
}

TEST (StateBlock, UnknownElementsSurviveTheNextSave)
{
    Kelvaro2AudioProcessor p;
    restore (p, blockFromXml (R"(<PARAMS><PARAM id="speed" value="33"/><PARAM id="future" value="7"/></PARAMS>)"));
    EXPECT_EQ (value (p, "speed"), 33.0f);

    // The id future names no parameter, yet the next save must still carry its element.
    const auto block = stateOf (p);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    bool found = false;
    for (auto* e : xml->getChildWithTagNameIterator ("PARAM"))
        found = found || e->getStringAttribute ("id") == "future";
    EXPECT_TRUE (found);
}

TEST (StateBlock, ForeignOrBrokenBlocksChangeNothing)
{
    Kelvaro2AudioProcessor p;
    setPlain (p, kelvaro::params::speed, 55.0f);
    setPlain (p, kelvaro::params::shape, 0.4f);
    const auto before = stateOf (p);

    juce::MemoryBlock wrongMagic = blockFromXml (R"(<PARAMS><PARAM id="speed" value="1"/></PARAMS>)");
    // Overwrites only the first byte of the header.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    juce::MemoryBlock zeroLength = blockFromXml (R"(<PARAMS><PARAM id="speed" value="1"/></PARAMS>)");
    // Zeroes the length field in bytes 4 to 7.
    std::fill (zeroLength.begin() + 4, zeroLength.begin() + 8, (char) 0);

    const juce::MemoryBlock garbage ("\x56\x43\x32\x21\x05\x00\x00\x00<<<>>\0", 14);
    // Eight bytes only: a header with no text after it.
    const juce::MemoryBlock tooShort ("\x56\x43\x32\x21\x00\x00\x00\x00", 8);

    const juce::MemoryBlock cases[] = {
        blockFromXml (R"(<OTHER><PARAM id="speed" value="1"/></OTHER>)"),
        wrongMagic,
        zeroLength,
        garbage,
        tooShort,
        juce::MemoryBlock(),
    };

    // Each block is restored in turn onto the same processor, and speed and shape must keep 55 and
    // 0.4 after every one.
    for (const auto& block : cases)
    {
        restore (p, block);
        EXPECT_EQ (value (p, "speed"), 55.0f);
        EXPECT_FLOAT_EQ (value (p, "shape"), 0.4f);
    }
    // A byte-identical save afterwards shows that nothing else in the state moved either.
    EXPECT_EQ (stateOf (p), before);
    // A null pointer with zero size must also leave the parameters untouched.
    p.setStateInformation (nullptr, 0);
    EXPECT_EQ (value (p, "speed"), 55.0f);
}
