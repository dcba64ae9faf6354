#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The straight lines juce::PathFlatteningIterator (path, transform) gives at
// its default tolerance, in the same order and bit for bit, so a table built
// from them rounds every point as juce::EdgeTable does. Worked out in one
// pass with the curves split on a small stack kept between paths: the
// surface flattens a thousand small ellipses a frame, where the iterator's
// marker decoding and per-step checks cost more than the arithmetic.
class PathFlattener
{
public:
    struct Line
    {
        float x1, y1, x2, y2;
    };

    // What juce::Path::addEllipse (area) adds to an empty path: its start,
    // its four curves (two control points and an end each) and the bounds
    // the path then reports.
    struct EllipseOutline
    {
        float startX, startY;
        std::array<std::array<float, 6>, 4> curves;
        juce::Rectangle<float> bounds;
    };
    static EllipseOutline ellipseOutline (juce::Rectangle<float> area);

    size_t bytesHeld() const noexcept { return lines.capacity() * sizeof (Line) + pending.capacity() * sizeof (Curve); }

    // Valid until the next call.
    const std::vector<Line>& flatten (const juce::Path&, const juce::AffineTransform&);
    const std::vector<Line>& flatten (const EllipseOutline&, const juce::AffineTransform&);

private:
    // A curve still to be split or drawn, from the current point; a
    // quadratic leaves x4, y4 unused.
    struct Curve
    {
        float x2, y2, x3, y3, x4, y4;
        bool cubic;
    };

    std::vector<Line> lines;
    std::vector<Curve> pending;
    float currentX = 0.0f, currentY = 0.0f;

    void closeTo (float x, float y);
    void lineTo (float x, float y);
    void addCurve (const Curve&);
    void split (const Curve&);
    void splitQuadratic (const Curve&);
    void splitCubic (const Curve&);
};
