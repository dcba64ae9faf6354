#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Outlines of stroked paths kept from one frame to the next. Most strokes of
// a frame (outlines of bodies and buttons, the response curve) are the same
// path in the same user space as the frame before, even while the whole
// picture shakes, and turning a path into its outline costs more than
// looking it up. Holds only what the last two frames stroked.
class StrokeCache
{
public:
    // The outline PathStrokeType::createStrokedPath makes for these
    // arguments; the reference holds until the next call.
    const juce::Path& outlineFor (const juce::Path& path, const juce::PathStrokeType& type,
                                  const juce::AffineTransform& transform, float accuracy);

    // Forgets what went unused during the frame before the one starting now.
    void startFrame();

    size_t outlinesHeld() const noexcept { return current.size() + previous.size(); }

private:
    struct Stroke
    {
        juce::Path path;
        juce::PathStrokeType type { 1.0f };
        juce::AffineTransform transform;
        float accuracy = 1.0f;
        juce::Path outline;

        bool matches (const juce::Path&, const juce::PathStrokeType&, const juce::AffineTransform&, float) const;
    };

    std::vector<Stroke> current, previous;
};
