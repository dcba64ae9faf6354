#pragma once

#include <juce_core/juce_core.h>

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
int utf8SequenceLength (const juce::uint8* bytes, int available) noexcept;

bool isWellFormedUtf8 (const void* data, int size) noexcept;

// The bytes as text: well-formed UTF-8 as such, and every other byte as the
// Latin-1 character of that value, so a file saved in a single-byte encoding
// still reads sensibly. A zero byte ends the text.
juce::String decodeUtf8OrLatin1 (const void* data, int size);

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
bool isPlainXml (const char* text, int size) noexcept;
} // namespace kelvaro::untrusted
