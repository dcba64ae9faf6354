#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

// XML text from outside (a host's state block, a hand-edited preset file),
// checked before the framework's parser sees it. Its own UTF-8 check lets a
// lead byte pass with any byte after it, after which the parser runs past the
// end of the text or never finishes; and some well-formed XML makes it loop,
// recurse without limit or expand without limit (hasParserHazard).
namespace kelvaro::untrusted
{
// Length of the well-formed UTF-8 sequence at `bytes`, or 0 when there is none
// there: a stray continuation byte, a lead byte without its continuations, an
// overlong form, a surrogate or a code point past U+10FFFF.
inline int utf8SequenceLength (const juce::uint8* bytes, int available) noexcept
{
    const auto lead = bytes[0];
    if (lead < 0x80)
        return 1;

    int extra = 0;
    juce::uint8 secondLow = 0x80, secondHigh = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf)
        extra = 1;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        extra = 2;
        secondLow = lead == 0xe0 ? 0xa0 : 0x80;
        secondHigh = lead == 0xed ? 0x9f : 0xbf;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        extra = 3;
        secondLow = lead == 0xf0 ? 0x90 : 0x80;
        secondHigh = lead == 0xf4 ? 0x8f : 0xbf;
    }
    else
        return 0;

    if (available <= extra || bytes[1] < secondLow || bytes[1] > secondHigh)
        return 0;
    for (int k = 2; k <= extra; ++k)
        if ((bytes[k] & 0xc0) != 0x80)
            return 0;
    return extra + 1;
}

inline bool isWellFormedUtf8 (const void* data, int size) noexcept
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    for (int i = 0; i < size;)
    {
        const int length = utf8SequenceLength (bytes + i, size - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The bytes as text: well-formed UTF-8 as such, and every other byte as the
// Latin-1 character of that value, so a file saved in a single-byte encoding
// still reads sensibly. A zero byte ends the text.
inline juce::String decodeUtf8OrLatin1 (const void* data, int size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    std::string utf8;
    utf8.reserve ((size_t) size);
    for (int i = 0; i < size && bytes[i] != 0;)
    {
        if (const int length = utf8SequenceLength (bytes + i, size - i); length > 0)
        {
            utf8.append (reinterpret_cast<const char*> (bytes + i), (size_t) length);
            i += length;
            continue;
        }
        utf8 += (char) (0xc0 | (bytes[i] >> 6)); // U+0080 to U+00FF take two bytes
        utf8 += (char) (0x80 | (bytes[i] & 0x3f));
        ++i;
    }
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

// Deeper than any text of ours nests (two levels), and shallow enough for any
// thread's stack.
inline constexpr int maxNesting = 64;

// Scans one tag from just after its '<' the way the framework's parser reads
// it: a quoted value only after "name =", and wherever the parser would give
// up on the tag, the text goes on from there as content. Returns where the
// scan goes on, and whether the tag may open a level (not when it ends "/>").
inline std::pair<int, bool> scanTag (const char* text, int size, int i) noexcept
{
    const auto isNameChar = [] (char c)
    {
        return std::isalnum ((unsigned char) c) || c == '_' || c == '-' || c == ':' || c == '.' || (unsigned char) c >= 0x80;
    };
    const auto skipSpace = [&] { while (i < size && std::isspace ((unsigned char) text[i])) ++i; };

    while (i < size && isNameChar (text[i]))
        ++i;
    for (;;)
    {
        skipSpace();
        if (i + 1 < size && text[i] == '/' && text[i + 1] == '>')
            return { i + 2, false };
        if (i >= size || text[i] == '>')
            return { i + 1, true };
        if (! isNameChar (text[i]))
            return { i, true };
        while (i < size && isNameChar (text[i]))
            ++i;
        skipSpace();
        if (i >= size || text[i] != '=')
            return { i, true };
        ++i;
        skipSpace();
        if (i >= size || (text[i] != '"' && text[i] != '\''))
            return { i, true };
        const char quote = text[i++];
        while (i < size && text[i] != quote)
            ++i;
        ++i;
    }
}

// True when the text holds what the framework's parser cannot take safely:
// elements nested deeper than maxNesting (it recurses once per level); a
// processing instruction inside the root element (followed by text, it makes
// the parser loop for ever); a document type declaration (its entities expand
// without limit). None of these appear in anything we write. Counts every tag
// that may open a level, so never fewer levels than the parser descends.
inline bool hasParserHazard (const char* text, int size) noexcept
{
    const auto startsWith = [&] (int at, const char* token)
    {
        const auto length = std::strlen (token);
        return (size_t) (size - at) >= length && std::memcmp (text + at, token, length) == 0;
    };
    const auto skipPast = [&] (int from, const char* terminator)
    {
        for (int i = from; i < size; ++i)
            if (startsWith (i, terminator))
                return i + (int) std::strlen (terminator);
        return size;
    };

    int depth = 0;
    bool insideRoot = false;
    for (int i = 0; i < size;)
    {
        if (text[i] != '<')
            ++i;
        else if (startsWith (i, "</"))
        {
            depth = std::max (0, depth - 1);
            i += 2;
        }
        else if (startsWith (i, "<!--"))
            i = skipPast (i + 4, "-->");
        else if (startsWith (i, "<![CDATA["))
            i = skipPast (i + 9, "]]>");
        else if (startsWith (i, "<!") || (insideRoot && startsWith (i, "<?")))
            return true;
        else if (startsWith (i, "<?"))
            i = skipPast (i + 2, "?>");
        else
        {
            insideRoot = true;
            const auto [next, opens] = scanTag (text, size, i + 1);
            if (opens && ++depth > maxNesting)
                return true;
            i = next;
        }
    }
    return false;
}
} // namespace kelvaro::untrusted
