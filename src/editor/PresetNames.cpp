#include "editor/PresetNames.h"

namespace kelvaro::presets
{
namespace
{
constexpr juce::juce_wchar escape = 0x1b;

bool isDropped (juce::juce_wchar c) noexcept
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool endsEscapeSequence (juce::juce_wchar c) noexcept
{
    return c == 'm' || c == 'K';
}
} // namespace

juce::String cleanPresetName (const juce::String& typed)
{
    const auto trimmed = typed.trim();
    juce::String cleaned;
    cleaned.preallocateBytes (trimmed.getNumBytesAsUTF8());

    for (auto p = trimmed.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == escape && *p == '[')
        {
            // A colour or erase sequence goes whole; an unfinished one takes the rest with it.
            ++p;
            while (! p.isEmpty() && ! endsEscapeSequence (p.getAndAdvance())) {}
            continue;
        }

        if (! isDropped (c))
            cleaned += c;
    }
    return cleaned.trim();
}
} // namespace kelvaro::presets
