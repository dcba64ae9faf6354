#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <string>

// XML text from outside (a host's state block, a hand-edited preset file),
// checked before the framework's parser sees it. Its own UTF-8 check lets a
// lead byte pass with any byte after it, after which the parser runs past the
// end of the text or never finishes; and some well-formed XML makes it loop,
// recurse without limit or expand without limit (see isPlainXml).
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

// True for plain XML of the kind we write: a prolog of white space, comments
// and processing instructions (the declaration); then one root element, of
// elements with ASCII names and quoted attributes, text, the five named
// entities and character references, and comments between elements; nested
// at most maxNesting deep. The framework's parser gets nothing else: some
// well-formed XML makes it loop for ever (a processing instruction followed by
// text inside an element), recurse without limit (deep nesting) or expand
// without limit (document type declarations), and its recovery from malformed
// XML is no safer. Text ends at a zero byte, as the parser's does.
inline bool isPlainXml (const char* text, int size) noexcept
{
    size = (int) (std::find (text, text + std::max (size, 0), '\0') - text);
    int i = 0;
    const auto at = [&] (int k) { return k < size ? text[k] : '\0'; };
    const auto startsWith = [&] (const char* token)
    {
        const auto length = std::strlen (token);
        return (size_t) (size - i) >= length && std::memcmp (text + i, token, length) == 0;
    };
    const auto skipPast = [&] (const char* terminator)
    {
        for (; i < size; ++i)
            if (startsWith (terminator))
            {
                i += (int) std::strlen (terminator);
                return true;
            }
        return false;
    };
    const auto skipSpace = [&]
    {
        while (at (i) == ' ' || at (i) == '\t' || at (i) == '\r' || at (i) == '\n')
            ++i;
    };
    // ASCII only, whatever the locale: the parser's own rules differ beyond it.
    const auto isLetter = [] (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digitValue = [] (char c, bool hex)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (hex && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    const auto skipName = [&]
    {
        const auto isStart = [&] (char c) { return isLetter (c) || c == '_' || c == ':'; };
        if (! isStart (at (i)))
            return false;
        while (isStart (at (i)) || digitValue (at (i), false) >= 0 || at (i) == '-' || at (i) == '.')
            ++i;
        return true;
    };
    // The five named entities, or a character reference to a code point.
    const auto skipReference = [&]
    {
        for (auto* named : { "&amp;", "&quot;", "&apos;", "&lt;", "&gt;" })
            if (startsWith (named))
            {
                i += (int) std::strlen (named);
                return true;
            }
        if (! startsWith ("&#"))
            return false;
        i += 2;
        const bool hex = at (i) == 'x';
        i += hex ? 1 : 0;
        long code = 0;
        int digits = 0;
        for (; digitValue (at (i), hex) >= 0 && digits < 8; ++i, ++digits)
            code = code * (hex ? 16 : 10) + digitValue (at (i), hex);
        if (digits == 0 || at (i) != ';' || code < 1 || code > 0x10ffff)
            return false;
        ++i;
        return true;
    };
    const auto skipMisc = [&] (bool allowInstructions)
    {
        for (;;)
        {
            skipSpace();
            if (startsWith ("<!--"))
            {
                if (! skipPast ("-->"))
                    return false;
            }
            else if (allowInstructions && startsWith ("<?"))
            {
                if (! skipPast ("?>"))
                    return false;
            }
            else
                return true;
        }
    };

    if (! skipMisc (true) || at (i) != '<')
        return false;

    for (int depth = 0;;)
    {
        if (at (i) == '<' && startsWith ("<!--"))
        {
            if (! skipPast ("-->"))
                return false;
        }
        else if (at (i) == '<' && at (i + 1) == '/')
        {
            if (depth == 0)
                return false;
            i += 2;
            if (! skipName())
                return false;
            skipSpace();
            if (at (i++) != '>')
                return false;
            if (--depth == 0)
                return skipMisc (false) && i >= size;
        }
        else if (at (i) == '<')
        {
            ++i;
            if (! skipName())
                return false;
            for (;;)
            {
                skipSpace();
                if (at (i) == '/' && at (i + 1) == '>')
                {
                    i += 2;
                    if (depth == 0)
                        return skipMisc (false) && i >= size;
                    break;
                }
                if (at (i) == '>')
                {
                    ++i;
                    if (++depth > maxNesting)
                        return false;
                    break;
                }
                if (! skipName())
                    return false;
                skipSpace();
                if (at (i++) != '=')
                    return false;
                skipSpace();
                const char quote = at (i++);
                if (quote != '"' && quote != '\'')
                    return false;
                for (char c = at (i); c != quote; c = at (i))
                {
                    if (c == '\0' || c == '<' || (c == '&' && ! skipReference()))
                        return false;
                    if (c != '&')
                        ++i;
                }
                ++i;
            }
        }
        else if (at (i) == '&')
        {
            if (! skipReference())
                return false;
        }
        else if (i >= size)
            return false; // an element is left open
        else
            ++i;
    }
}
} // namespace kelvaro::untrusted
