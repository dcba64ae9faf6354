#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <utility>

namespace fastfills
{
// More rectangles than this and the stock renderer's clipping is used. The
// unit's body, with the parts the panel's opaque shapes hide cut out of its
// clip, comes to about two dozen.
constexpr int maxClipRectangles = 32;

// Passes on only what falls within a list of rectangles: what clipping an
// edge table built over the list's bounds to the list leaves. The stock
// renderer cuts each line at the rectangles' edges, which are whole pixels,
// so every pixel within keeps its coverage and every pixel outside loses it.
template <class Callback>
class KeepWithin
{
public:
    KeepWithin (Callback& c, const juce::RectangleList<int>& r) : callback (c), rects (r) {}

    void setEdgeTableYPos (int y)
    {
        // The rectangles' spans on this line, in order, overlaps joined.
        numSpans = 0;
        for (const auto& r : rects)
            if (y >= r.getY() && y < r.getBottom())
            {
                int i = numSpans++;
                for (; i > 0 && spans[(size_t) i - 1].first > r.getX(); --i)
                    spans[(size_t) i] = spans[(size_t) i - 1];
                spans[(size_t) i] = { r.getX(), r.getRight() };
            }
        int joined = 0;
        for (int i = 0; i < numSpans; ++i)
        {
            if (joined > 0 && spans[(size_t) i].first <= spans[(size_t) joined - 1].second)
                spans[(size_t) joined - 1].second = std::max (spans[(size_t) joined - 1].second, spans[(size_t) i].second);
            else
                spans[(size_t) joined++] = spans[(size_t) i];
        }
        numSpans = joined;
        callback.setEdgeTableYPos (y);
    }

    void handleEdgeTablePixel (int x, int level)
    {
        if (inside (x))
            callback.handleEdgeTablePixel (x, level);
    }

    void handleEdgeTablePixelFull (int x)
    {
        if (inside (x))
            callback.handleEdgeTablePixelFull (x);
    }

    void handleEdgeTableLine (int x, int width, int level)
    {
        for (int i = 0; i < numSpans; ++i)
            if (const auto [from, to] = within (i, x, width); to > from)
                callback.handleEdgeTableLine (from, to - from, level);
    }

    void handleEdgeTableLineFull (int x, int width)
    {
        for (int i = 0; i < numSpans; ++i)
            if (const auto [from, to] = within (i, x, width); to > from)
                callback.handleEdgeTableLineFull (from, to - from);
    }

private:
    Callback& callback;
    const juce::RectangleList<int>& rects;
    std::array<std::pair<int, int>, maxClipRectangles> spans;
    int numSpans = 0;

    bool inside (int x) const noexcept
    {
        for (int i = 0; i < numSpans; ++i)
            if (x >= spans[(size_t) i].first && x < spans[(size_t) i].second)
                return true;
        return false;
    }

    std::pair<int, int> within (int i, int x, int width) const noexcept
    {
        return { std::max (x, spans[(size_t) i].first), std::min (x + width, spans[(size_t) i].second) };
    }
};
} // namespace fastfills
