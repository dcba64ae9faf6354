#include "surface/LineCrossings.h"

#include <algorithm>

// A pixel is fully covered where the winding stays at least 255 across all
// of it. Where every crossing one way lies left of every crossing the other
// way and both span the same height h, the winding rises to h, stays, and
// falls: nothing is full if h < 255, and with h of 255 or 256 the full run
// starts at the first pixel after the winding has reached 255 and stops at
// the pixel where it first drops below.
FullSpan fullSpan (const LineCrossings& line) noexcept
{
    const auto& rising = line.rising;
    const auto& falling = line.falling;
    if (std::max (rising.total, falling.total) < 255)
        return { true, 0, 0 };
    const int height = rising.total;
    if (falling.total != height || height > 256)
        return { false, 0, 0 };

    const bool risingFirst = rising.maxX < falling.minX;
    if (! risingFirst && ! (falling.maxX < rising.minX))
        return { false, 0, 0 };
    const auto& left = risingFirst ? rising : falling;
    const auto& right = risingFirst ? falling : rising;

    // With h = 256 the winding is already 255 before a last crossing of 1.
    const bool spare = height == 256;
    const int reached = spare && left.atMax == 1 ? left.beforeMaxX : left.maxX;
    const int dropped = spare && right.atMin == 1 ? right.afterMinX : right.minX;
    return { true, (reached + 255) >> 8, dropped >> 8 };
}
