/*
 * Turns stroked paths into outlines with PathStrokeType::createStrokedPath, and reuses an outline
 * when this frame or the one before stroked the same path, stroke type, transform and accuracy.
 * outlineFor looks in current first, then in previous, and strokes anew only when neither holds a
 * match. startFrame makes current the new previous, so a stroke left unused for a whole frame is
 * dropped at the next one.
 */
#include "surface/StrokeCache.h"

#include <algorithm>

bool StrokeCache::Stroke::matches (const juce::Path& p, const juce::PathStrokeType& t,
                                   const juce::AffineTransform& m, float a) const
{
    // Exact comparisons: only the very same arguments give the very same outline.
    return juce::exactlyEqual (accuracy, a) && type == t && transform == m
           && path.getBounds() == p.getBounds() && path == p;
}

const juce::Path& StrokeCache::outlineFor (const juce::Path& path, const juce::PathStrokeType& type,
                                           const juce::AffineTransform& transform, float accuracy)
{
    const auto sameStroke = [&] (const Stroke& s) { return s.matches (path, type, transform, accuracy); };

    if (const auto kept = std::find_if (current.begin(), current.end(), sameStroke); kept != current.end())
        return kept->outline;

    if (const auto kept = std::find_if (previous.begin(), previous.end(), sameStroke); kept != previous.end())
    {
        // Moving the match into current keeps it alive through the next startFrame; the returned
        // reference is taken from current.back() after the erase.
        current.push_back (std::move (*kept));
        previous.erase (kept);
        return current.back().outline;
    }

    Stroke made { path, type, transform, accuracy, {} };
    type.createStrokedPath (made.outline, path, transform, accuracy);
    current.push_back (std::move (made));
    return current.back().outline;
}

void StrokeCache::startFrame()
{
    previous = std::move (current);
    current.clear();
}
