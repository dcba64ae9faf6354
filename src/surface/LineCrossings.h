#pragma once

#include <limits>

// Where a shape's outline crosses one line of pixels, summed up just enough
// to tell which pixels of the line it covers fully: for the crossings that
// raise the winding and for those that lower it, how much of the line's
// height they span and their two outermost columns each side (in 1/256 of
// a pixel, as an edge table holds them).
struct LineCrossings
{
    struct Ends
    {
        int total = 0;
        int maxX = std::numeric_limits<int>::min(), beforeMaxX = std::numeric_limits<int>::min(), atMax = 0;
        int minX = std::numeric_limits<int>::max(), afterMinX = std::numeric_limits<int>::max(), atMin = 0;

        void add (int x, int height) noexcept
        {
            total += height;
            if (x > maxX) { beforeMaxX = maxX; maxX = x; atMax = height; }
            else if (x == maxX) atMax += height;
            else if (x > beforeMaxX) beforeMaxX = x;

            if (x < minX) { afterMinX = minX; minX = x; atMin = height; }
            else if (x == minX) atMin += height;
            else if (x < afterMinX) afterMinX = x;
        }
    };

    Ends rising, falling;

    void add (int x, int winding) noexcept
    {
        if (winding > 0)
            rising.add (x, winding);
        else
            falling.add (x, -winding);
    }

    // Height spanned by crossings that are nowhere outermost.
    void addHeight (int direction, int height) noexcept
    {
        (direction > 0 ? rising : falling).total += height;
    }
};

// The pixels [from, to) of a line that its crossings cover fully, where the
// crossings show it plainly (known); other lines need all their points.
struct FullSpan
{
    bool known;
    int from, to;
};

FullSpan fullSpan (const LineCrossings&) noexcept;
