/*
 * Screens untrusted bytes before they reach the framework's XML parser. utf8SequenceLength
 * measures one strictly well-formed UTF-8 sequence, and isWellFormedUtf8 walks a buffer with it.
 * decodeUtf8OrLatin1 keeps valid sequences and re-encodes every other byte as the Latin-1
 * character of that value. isPlainXml cuts the text at its first zero byte and runs
 * PlainXmlScanner, one forward pass. It accepts only a prolog of white space, comments and
 * processing instructions, then one root element of tags, attributes, text and references, then
 * white space and comments.
 */
#include "plugin/UntrustedXml.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kelvaro::untrusted
{
// Returns the byte count of the sequence at bytes[0], or 0 if it is malformed; available must be
// at least 1. The second byte's range rejects overlong forms (E0 needs A0 and up, F0 needs 90 and
// up), surrogates (ED stops at 9F) and values above U+10FFFF (F4 stops at 8F). For example, E2 82
// AC gives 3.
int utf8SequenceLength (const juce::uint8* bytes, int available) noexcept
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

    // available <= extra means the sequence runs past the buffer, for example E2 82 with only two
    // bytes left.
    if (available <= extra || bytes[1] < secondLow || bytes[1] > secondHigh)
        return 0;
    for (int k = 2; k <= extra; ++k)
        if ((bytes[k] & 0xc0) != 0x80)
            return 0;
    return extra + 1;
}

// Empty input counts as well formed. A sequence cut off by size counts as malformed.
bool isWellFormedUtf8 (const void* data, int size) noexcept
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

// Reads up to size bytes or up to the first zero byte. For example, 41 E9 42 gives "AéB": E9
// followed by 42 is no valid sequence, so E9 becomes C3 A9.
juce::String decodeUtf8OrLatin1 (const void* data, int size)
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
        // Only bytes from 0x80 up reach this point, because every lower byte is a one-byte
        // sequence. Their top two bits therefore give C2 or C3, and the low six bits give the
        // continuation byte.
        utf8 += (char) (0xc0 | (bytes[i] >> 6)); // U+0080 to U+00FF take two bytes
        utf8 += (char) (0x80 | (bytes[i] & 0x3f));
        ++i;
    }
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

namespace
{
// A recogniser for the plain XML described at isPlainXml: one method per
// rule of the grammar, each consuming what it matched and reporting whether
// it did. Reading past the end yields zero bytes, which no rule accepts.
class PlainXmlScanner
{
public:
    // text must stay valid while the scanner runs. isPlainXml passes a size that stops before any
    // zero byte.
    PlainXmlScanner (const char* t, int s) noexcept : text (t), size (s) {}

    bool document() noexcept
    {
        // A '<' that begins "<!DOCTYPE" or "<![CDATA[" still fails later, in startTag, because '!'
        // starts no name.
        if (! misc (true) || at (i) != '<')
            return false;
        return content();
    }

private:
    const char* text;
    int size;
    int i = 0;

    char at (int k) const noexcept { return k < size ? text[k] : '\0'; }

    bool startsWith (const char* token) const noexcept
    {
        const auto length = std::strlen (token);
        return (size_t) (size - i) >= length && std::memcmp (text + i, token, length) == 0;
    }

    // On success, leaves i just after the first terminator found at or after i. On failure, leaves
    // i at size and returns false.
    bool skipPast (const char* terminator) noexcept
    {
        for (; i < size; ++i)
            if (startsWith (terminator))
            {
                i += (int) std::strlen (terminator);
                return true;
            }
        return false;
    }

    void space() noexcept
    {
        while (at (i) == ' ' || at (i) == '\t' || at (i) == '\r' || at (i) == '\n')
            ++i;
    }

    // ASCII only, whatever the locale: the parser's own rules differ beyond it.
    static bool isLetter (char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isNameStart (char c) noexcept { return isLetter (c) || c == '_' || c == ':'; }

    static int digitValue (char c, bool hex) noexcept
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (hex && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A byte outside the ASCII name set ends the name. A name must start with a letter, '_' or
    // ':'.
    bool name() noexcept
    {
        if (! isNameStart (at (i)))
            return false;
        while (isNameStart (at (i)) || digitValue (at (i), false) >= 0 || at (i) == '-' || at (i) == '.')
            ++i;
        return true;
    }

    // The five named entities, or a character reference to a code point.
    bool reference() noexcept
    {
        // Named entities are tried first. After "&#" or "&#x" come one to eight digits and ';',
        // with a value from 1 to 0x10FFFF. "&#x41;" passes as 65. "&#0;" fails, and so does a
        // ninth digit, because it sits where ';' must be.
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
    }

    // White space and comments, and in the prolog processing instructions
    // (the declaration) too.
    bool misc (bool allowInstructions) noexcept
    {
        // Returns false only for a comment or instruction left open. Otherwise it stops at the
        // first character that starts neither, and leaves i there.
        for (;;)
        {
            space();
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
    }

    // name = "value" or 'value', the value without '<' and with only
    // well-formed references.
    bool attribute() noexcept
    {
        if (! name())
            return false;
        space();
        if (at (i++) != '=')
            return false;
        space();
        // Either quote may open the value, and only the same quote closes it, so 'a"b' is a valid
        // value.
        const char quote = at (i++);
        if (quote != '"' && quote != '\'')
            return false;
        for (char c = at (i); c != quote; c = at (i))
        {
            if (c == '\0' || c == '<' || (c == '&' && ! reference()))
                return false;
            // reference() has already moved i past a valid reference, so only other characters
            // step i here.
            if (c != '&')
                ++i;
        }
        ++i;
        return true;
    }

    enum class Tag
    {
        malformed,
        open,
        empty
    };

    // A start tag after its '<': name, attributes, then '>' or '/>'.
    Tag startTag() noexcept
    {
        // An empty tag reports empty, so content counts no nesting level for it.
        if (! name())
            return Tag::malformed;
        for (;;)
        {
            space();
            if (at (i) == '/' && at (i + 1) == '>')
            {
                i += 2;
                return Tag::empty;
            }
            if (at (i) == '>')
            {
                ++i;
                return Tag::open;
            }
            if (! attribute())
                return Tag::malformed;
        }
    }

    // An end tag after its "</".
    bool endTag() noexcept
    {
        if (! name())
            return false;
        space();
        // White space is allowed before the '>', but the name must follow "</" directly.
        return at (i++) == '>';
    }

    // The root element and everything in it, iteratively so depth costs no
    // stack; then only white space and comments to the end.
    bool content() noexcept
    {
        // depth counts open elements. In "<a><b/>t</a>", a raises depth to 1; b is empty and
        // leaves it; t is text; "</a>" brings depth back to 0. After that, only white space and
        // comments may follow.
        for (int depth = 0;;)
        {
            if (at (i) == '<' && startsWith ("<!--"))
            {
                if (! skipPast ("-->"))
                    return false;
            }
            else if (at (i) == '<' && at (i + 1) == '/')
            {
                // An end tag with nothing open fails.
                if (depth == 0)
                    return false;
                i += 2;
                if (! endTag())
                    return false;
                if (--depth == 0)
                    return misc (false) && i >= size;
            }
            else if (at (i) == '<')
            {
                ++i;
                const auto tag = startTag();
                if (tag == Tag::malformed)
                    return false;
                // A root written as an empty tag ends the document, just as closing an open root
                // would.
                if (tag == Tag::empty && depth == 0)
                    return misc (false) && i >= size;
                // Any element opened past maxNesting levels fails the whole text.
                if (tag == Tag::open && ++depth > maxNesting)
                    return false;
            }
            else if (at (i) == '&')
            {
                if (! reference())
                    return false;
            }
            else if (i >= size)
                return false; // an element is left open
            else
                ++i;
        }
    }
};
} // namespace

bool isPlainXml (const char* text, int size) noexcept
{
    // A negative size counts as zero, and the text ends at the first zero byte within size. For
    // example, "<a/>" followed by a zero byte and four more bytes, size 9, checks only 4 bytes.
    size = (int) (std::find (text, text + std::max (size, 0), '\0') - text);
    return PlainXmlScanner (text, size).document();
}
} // namespace kelvaro::untrusted
