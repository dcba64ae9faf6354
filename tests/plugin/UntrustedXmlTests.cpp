// The gate in front of the framework's XML parser: everything we write (and
// plain hand edits of it) passes; what the parser cannot take safely does not.

#include "plugin/UntrustedXml.h"

#include <gtest/gtest.h>

namespace untrusted = kelvaro::untrusted;

namespace
{
// Passes the string's own length, so embedded zero bytes reach the check instead of ending the
// text.
bool plain (const std::string& text)
{
    return untrusted::isPlainXml (text.data(), (int) text.size());
}

// Builds levels opening tags followed by as many closing ones; for example, nested (2) gives
// <a><a></a></a>.
std::string nested (int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}
} // namespace

TEST (UntrustedXml, TextWeWriteAndPlainEditsPass)
{
    juce::XmlElement params ("PARAMS");
    auto* param = params.createNewChildElement ("PARAM");
    param->setAttribute ("id", "speed");
    // The value mixes quotes, markup characters, a tab, a control byte and a two-byte UTF-8
    // sequence. Whatever escaping toString produces for them must still pass the gate.
    param->setAttribute ("value", "\"<&'>\t\x01 caf\xc3\xa9");
    const auto written = params.toString().toStdString();

    // Hand-edited forms include a declaration with CRLF line ends and indentation, and comments
    // before, inside and after the root. Others add entity and numeric references, single-quoted
    // and spaced attributes, and a space before a closing bracket.
    const char* const cases[] = {
        "<A/>",
        "<A></A>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<UserPresets>\n  <Preset name=\"x\" speed=\"3\"/>\n</UserPresets>\r\n",
        "<!-- before --><A x='1' y = \"2\"><!-- inside --><B/>text &amp; &lt;&#65;&#x1F600;</A>\n<!-- after -->",
        "<A name=\"caf\xc3\xa9 &quot;q&quot; &apos;\"/>",
        "<A></A >",
    };
    EXPECT_TRUE (plain (written)) << written;
    for (auto* text : cases)
        EXPECT_TRUE (plain (text)) << text;

    // Exactly maxNesting levels passes, and the next test refuses one level more, which pins the
    // limit from both sides.
    EXPECT_TRUE (plain (nested (untrusted::maxNesting)));
}

TEST (UntrustedXml, WhatTheParserCannotTakeIsRefused)
{
    const std::pair<const char*, std::string> cases[] = {
        { "nothing", "" },
        { "only a declaration", "<?xml version=\"1.0\"?>" },
        { "an element left open", "<A><B/>" },
        { "a closing tag with no opening one", "</A>" },
        { "a second root", "<A/><B/>" },
        { "text after the root", "<A/>x" },
        { "an instruction inside the root", "<A><?pi?>x</A>" },
        { "an instruction after the root", "<A/><?pi?>" },
        { "a document type", "<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>" },
        { "a character data section", "<A><![CDATA[x]]></A>" },
        { "an unknown entity", "<A>&e;</A>" },
        { "a reference to code point zero", "<A>&#0;</A>" },
        { "a reference past the last code point", "<A>&#x110000;</A>" },
        { "an unquoted attribute", "<A x=1/>" },
        { "an attribute without a value", "<A x/>" },
        { "'<' inside a value", "<A x=\"<\"/>" },
        { "an unterminated value", "<A x=\"1/>" },
        { "an unterminated comment", "<A><!-- x</A>" },
        { "a name starting with a digit", "<1A/>" },
        { "a non-ASCII name", "<\xc3\xa9/>" },
        { "a zero byte before the end", std::string ("<A>\0</A>", 8) },
        { "one level too deep", nested (untrusted::maxNesting + 1) },
    };
    // Each case carries a description, so a failure reports which rule let it through.
    for (const auto& [what, text] : cases)
        EXPECT_FALSE (plain (text)) << what;
}

TEST (UntrustedXml, Utf8IsCheckedStrictlyAndOtherBytesReadAsLatin1)
{
    const std::pair<std::string, bool> cases[] = {
        { "plain", true },
        { "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true },
        { "\xc3", false },             // lead byte at the end
        { "\xd2?", false },            // lead byte followed by no continuation
        { "\x80", false },             // stray continuation
        { "\xc0\xaf", false },         // overlong
        { "\xed\xa0\x80", false },     // surrogate
        { "\xf4\x90\x80\x80", false }, // past U+10FFFF
    };
    // Only the first two byte sequences may be accepted. Each of the others breaks a different
    // strictness rule.
    for (const auto& [bytes, wellFormed] : cases)
        EXPECT_EQ (untrusted::isWellFormedUtf8 (bytes.data(), (int) bytes.size()), wellFormed) << bytes;

    // Bytes that do not form well-formed UTF-8 decode as Latin-1, each byte becoming the code
    // point of the same value. The result must therefore equal the UTF-8 string built below.
    const std::string latin1 = "Caf\xe9 \xbb";
    EXPECT_EQ (untrusted::decodeUtf8OrLatin1 (latin1.data(), (int) latin1.size()),
               juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xc2\xbb")));
}
