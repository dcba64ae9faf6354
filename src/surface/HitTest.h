#pragma once

#include <juce_graphics/juce_graphics.h>

// Whether a point falls in a published region. A region not drawn this frame
// is empty and never hit.
inline bool hits (juce::Rectangle<float> region, juce::Point<float> p) noexcept
{
    return ! region.isEmpty() && region.contains (p);
}
