#include "surface/ReusableEdgeTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void ReusableEdgeTable::build (juce::Rectangle<int> clipBounds, const juce::Path& path, const juce::AffineTransform& transform)
{
    // The flattened points lie within the path's bounds; a pixel more each
    // way covers their rounding to 1/256 of a line.
    clip = clipBounds;
    const auto reach = path.getBoundsTransformed (transform).getSmallestIntegerContainer().expanded (1);
    bounds = clip.withTop (std::max (clip.getY(), reach.getY())).withBottom (std::min (clip.getBottom(), reach.getBottom()));
    addSegments (path, transform);
    groupByLine();
    sumLevels (path.isUsingNonZeroWinding());
}

// Each flattened segment leaves a point on every line it crosses (several on
// a line where it is shallow), with the share of the line's height it covers
// as its winding: juce::EdgeTable's steps, in its types, so every rounding
// falls the same way.
void ReusableEdgeTable::addSegments (const juce::Path& path, const juce::AffineTransform& transform)
{
    points.clear();
    // Columns are clamped to the clip as the stock table clamps them; a point
    // can land past the path's own bounds where a segment is nearly level.
    const auto leftLimit = scale * static_cast<int64_t> (clip.getX());
    const auto topLimit = scale * static_cast<int64_t> (bounds.getY());
    const auto rightLimit = scale * static_cast<int64_t> (clip.getRight());
    const auto heightLimit = scale * static_cast<int64_t> (std::max (bounds.getHeight(), 0));
    const auto scaleY = [] (float y) { return static_cast<int64_t> (y * 256.0f + (y >= 0 ? 0.5f : -0.5f)); };

    juce::PathFlatteningIterator iter (path, transform);
    while (iter.next())
    {
        auto y1 = scaleY (iter.y1), y2 = scaleY (iter.y2);
        if (y1 == y2)
            continue;

        y1 -= topLimit;
        y2 -= topLimit;
        const auto startY = y1;
        int direction = -1;
        if (y1 > y2)
        {
            std::swap (y1, y2);
            direction = 1;
        }
        y1 = std::max (y1, int64_t { 0 });
        y2 = std::min (y2, heightLimit);
        if (y1 >= y2)
            continue;

        const double startX = 256.0f * iter.x1;
        const double multiplier = (iter.x2 - iter.x1) / (iter.y2 - iter.y1);
        const auto stepSize = static_cast<int64_t> (juce::jlimit (1, 256, 256 / (1 + (int) std::abs (multiplier))));

        do
        {
            const auto step = std::min ({ stepSize, y2 - y1, 256 - (y1 & 255) });
            const auto x = static_cast<int64_t> (startX + multiplier * static_cast<double> ((y1 + (step >> 1)) - startY));
            const auto clampedX = static_cast<int> (juce::jlimit (leftLimit, rightLimit - 1, x));
            points.push_back ({ static_cast<int> (y1 / scale), clampedX, static_cast<int> (direction * step) });
            y1 += step;
        }
        while (y1 < y2);
    }
}

void ReusableEdgeTable::groupByLine()
{
    lines.assign ((size_t) std::max (0, bounds.getHeight()), Line {});
    for (const auto& p : points)
        ++lines[(size_t) p.line].count;

    int first = 0;
    for (auto& line : lines)
    {
        line.first = first;
        first += line.count;
        line.count = 0;
    }

    items.resize (points.size());
    for (const auto& p : points)
    {
        auto& line = lines[(size_t) p.line];
        items[(size_t) (line.first + line.count++)] = { p.x, p.winding };
    }
}

// Sorts each line by x, merges points at the same x and turns the running
// winding into a coverage level, as juce::EdgeTable::sanitiseLevels does.
// Points at the same x are summed, so their order after sorting is moot.
void ReusableEdgeTable::sumLevels (bool nonZeroWinding)
{
    for (auto& line : lines)
    {
        if (line.count == 0)
            continue;

        auto* begin = items.data() + line.first;
        auto* end = begin + line.count;
        const auto byX = [] (const Item& a, const Item& b) { return a.x < b.x; };
        if (line.count <= 8)
        {
            for (auto* i = begin + 1; i < end; ++i)
                for (auto* j = i; j > begin && byX (*j, *(j - 1)); --j)
                    std::swap (*j, *(j - 1));
        }
        else
        {
            std::sort (begin, end, byX);
        }

        auto* out = begin;
        int level = 0;
        for (auto* src = begin; src < end;)
        {
            const int x = src->x;
            while (src < end && src->x == x)
                level += (src++)->level;

            int corrected = std::abs (level);
            if (corrected / scale)
            {
                if (nonZeroWinding)
                {
                    corrected = 255;
                }
                else
                {
                    corrected &= 511;
                    if (corrected / scale)
                        corrected = 511 - corrected;
                }
            }
            *out++ = { x, corrected };
        }

        line.count = (int) (out - begin);
        (out - 1)->level = 0;
    }
}
