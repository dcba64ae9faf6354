#include "surface/ReusableEdgeTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace
{
// jlimit (1, 256, 256 / n) for n ≥ 1 without a division per segment: the
// stock table's step down a segment n − 1 pixels wide per line.
int stepFor (int n) noexcept
{
    static const auto steps = []
    {
        std::array<int, 257> s {};
        for (int i = 1; i <= 256; ++i)
            s[(size_t) i] = juce::jlimit (1, 256, 256 / i);
        return s;
    }();
    return n >= 1 && n <= 256 ? steps[(size_t) n] : 1;
}
} // namespace

// Each flattened segment leaves a point on every line it crosses (several on
// a line where it is shallow), with the share of the line's height it covers
// as its winding: juce::EdgeTable's steps, in its types, so every rounding
// falls the same way. Lines count from the top of bounds, y in 1/256 of one.
struct ReusableEdgeTable::Segment
{
    int64_t y1, y2, startY;  // y1 < y2, within bounds
    double startX, multiplier;
    int64_t stepSize;
    int direction;
    int64_t leftLimit, rightLimit;

    int64_t stepAt (int64_t y) const noexcept { return std::min ({ stepSize, y2 - y, 256 - (y & 255) }); }

    // The column of the point a step from y leaves, clamped to the clip as
    // the stock table clamps it (a point can land past the path's own bounds
    // where a segment is nearly level).
    int columnAt (int64_t y, int64_t step) const noexcept
    {
        const auto x = static_cast<int64_t> (startX + multiplier * static_cast<double> ((y + (step >> 1)) - startY));
        return static_cast<int> (juce::jlimit (leftLimit, rightLimit - 1, x));
    }

    template <class Sink>
    void addPoints (Sink&& addPoint) const
    {
        auto y = y1;
        do
        {
            const auto step = stepAt (y);
            addPoint (static_cast<int> (y / scale), columnAt (y, step), static_cast<int> (direction * step));
            y += step;
        }
        while (y < y2);
    }
};

template <class EachSegment>
void ReusableEdgeTable::forEachSegment (const std::vector<PathFlattener::Line>& outline, EachSegment&& each)
{
    const auto topLimit = scale * static_cast<int64_t> (bounds.getY());
    const auto heightLimit = scale * static_cast<int64_t> (std::max (bounds.getHeight(), 0));
    const auto scaleY = [] (float y) { return static_cast<int64_t> (y * 256.0f + (y >= 0 ? 0.5f : -0.5f)); };

    for (const auto& line : outline)
    {
        auto y1 = scaleY (line.y1), y2 = scaleY (line.y2);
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

        const double multiplier = (line.x2 - line.x1) / (line.y2 - line.y1);
        each (Segment { .y1 = y1, .y2 = y2, .startY = startY,
                        .startX = 256.0f * line.x1, .multiplier = multiplier,
                        .stepSize = static_cast<int64_t> (stepFor (1 + (int) std::abs (multiplier))),
                        .direction = direction,
                        .leftLimit = scale * static_cast<int64_t> (clip.getX()),
                        .rightLimit = scale * static_cast<int64_t> (clip.getRight()) });
    }
}

// A shallow segment leaves many points on a line, but only its first two and
// last two there can be the line's outermost: each step moves the point at
// least 32/256 of a pixel, so the columns strictly rise or fall. Where the
// clip clamps them they tie, but only at an end, whose two kept steps already
// give the outermost column more than one step's height: all that the line's
// span asks of a tie.
void ReusableEdgeTable::addCrossings (const Segment& segment)
{
    const auto addPoint = [this] (int line, int x, int winding) { crossings[(size_t) line].add (x, winding); };
    if (segment.stepSize == scale)
    {
        segment.addPoints (addPoint);
        return;
    }

    // Steps per line, divided out once for whole lines (a 64-bit division per
    // line showed in profiles).
    const auto stepSize = static_cast<int> (segment.stepSize);
    const int stepsPerWholeLine = (scale + stepSize - 1) / stepSize;
    for (auto lineTop = segment.y1; lineTop < segment.y2;)
    {
        const auto lineEnd = std::min (segment.y2, (lineTop & ~int64_t { 255 }) + scale);
        const int line = static_cast<int> (lineTop / scale);
        const auto height = static_cast<int> (lineEnd - lineTop);
        const int64_t steps = height == scale ? stepsPerWholeLine : (height + stepSize - 1) / stepSize;
        const auto addStep = [&] (int64_t i)
        {
            const auto y = lineTop + i * segment.stepSize;
            const auto step = segment.stepAt (y);
            addPoint (line, segment.columnAt (y, step), static_cast<int> (segment.direction * step));
        };
        if (steps <= 4)
        {
            for (int64_t i = 0; i < steps; ++i)
                addStep (i);
        }
        else
        {
            addStep (0);
            addStep (1);
            addStep (steps - 2);
            addStep (steps - 1);
            crossings[(size_t) line].addHeight (segment.direction, static_cast<int> ((steps - 4) * segment.stepSize));
        }
        lineTop = lineEnd;
    }
}

bool ReusableEdgeTable::build (juce::Rectangle<int> clipBounds, const juce::Path& path, const juce::AffineTransform& transform,
                               Wanted wanted)
{
    // As the stock renderer, nothing where the path's bounds miss the clip.
    const auto pathBounds = path.getBoundsTransformed (transform).getSmallestIntegerContainer();
    if (! pathBounds.intersects (clipBounds))
        return false;

    buildFrom (clipBounds, pathBounds, flattener.flatten (path, transform), path.isUsingNonZeroWinding(), wanted);
    return true;
}

bool ReusableEdgeTable::buildEllipse (juce::Rectangle<int> clipBounds, juce::Rectangle<float> area,
                                      const juce::AffineTransform& transform, Wanted wanted)
{
    const auto outline = PathFlattener::ellipseOutline (area);
    const auto pathBounds = outline.bounds.transformedBy (transform).getSmallestIntegerContainer();
    if (! pathBounds.intersects (clipBounds))
        return false;

    buildFrom (clipBounds, pathBounds, flattener.flatten (outline, transform), true, wanted);
    return true;
}

void ReusableEdgeTable::buildFrom (juce::Rectangle<int> clipBounds, juce::Rectangle<int> pathBounds,
                                   const std::vector<PathFlattener::Line>& outline, bool nonZero, Wanted wanted)
{
    // The flattened points lie within the path's bounds; a pixel more each
    // way covers their rounding to 1/256 of a line.
    clip = clipBounds;
    const auto reach = pathBounds.expanded (1);
    bounds = clip.withTop (std::max (clip.getY(), reach.getY())).withBottom (std::min (clip.getBottom(), reach.getBottom()));

    nonZeroWinding = nonZero;
    summed = false;
    spansFound = wanted == Wanted::fullCoverageOnly;
    hasPoints = ! spansFound || ! findFullSpans (outline);
    if (hasPoints)
        keepPoints (outline);
}

// Each line's fully covered run from its crossings; false where some line
// needs its points to tell.
bool ReusableEdgeTable::findFullSpans (const std::vector<PathFlattener::Line>& outline)
{
    const auto lines = (size_t) std::max (0, bounds.getHeight());
    crossings.assign (lines, {});
    forEachSegment (outline, [this] (const Segment& segment) { addCrossings (segment); });

    bool allKnown = true;
    fullSpans.resize (lines);
    for (size_t line = 0; line < lines; ++line)
    {
        fullSpans[line] = fullSpan (crossings[line]);
        allKnown = allKnown && fullSpans[line].known;
    }
    return allKnown;
}

void ReusableEdgeTable::keepPoints (const std::vector<PathFlattener::Line>& outline)
{
    // The room per line stays as the most crowded shape so far left it, so
    // later shapes seldom move lines, unless that would hold too much.
    constexpr int firstStride = 8;
    constexpr size_t mostItemsKept = 1 << 17;
    const auto lines = (size_t) std::max (0, bounds.getHeight());
    counts.assign (lines, 0);
    if (stride == 0 || lines * (size_t) stride > mostItemsKept)
        stride = firstStride;
    // A crowded shape may have grown the storage past that; it is let go
    // rather than held for as long as the table is kept.
    if (items.size() > mostItemsKept && lines * (size_t) stride <= mostItemsKept)
    {
        items.clear();
        items.shrink_to_fit();
    }
    if (items.size() < lines * (size_t) stride)
        items.resize (lines * (size_t) stride);

    forEachSegment (outline, [this] (const Segment& segment)
    {
        segment.addPoints ([this] (int line, int x, int winding) { addPoint (line, x, winding); });
    });
}

void ReusableEdgeTable::addPoint (int line, int x, int winding)
{
    auto& count = counts[(size_t) line];
    if (count == stride)
        makeRoom();
    items[(size_t) line * (size_t) stride + (size_t) count++] = { x, winding };
}

size_t ReusableEdgeTable::bytesHeld() const noexcept
{
    const auto held = [] (const auto& v) { return v.capacity() * sizeof (v[0]); };
    return held (counts) + held (items) + held (merged) + held (lineCopy) + held (crossings) + held (fullSpans)
         + flattener.bytesHeld();
}

// Doubles every line's room, moving the lines to their new places.
void ReusableEdgeTable::makeRoom()
{
    const auto newStride = (size_t) stride * 2;
    items.resize (std::max (items.size(), counts.size() * newStride));
    for (size_t line = counts.size(); line-- > 0;)
        std::copy_backward (items.begin() + (std::ptrdiff_t) (line * (size_t) stride),
                            items.begin() + (std::ptrdiff_t) (line * (size_t) stride + (size_t) counts[line]),
                            items.begin() + (std::ptrdiff_t) (line * newStride + (size_t) counts[line]));
    stride = (int) newStride;
}

// A line's points come in the order the path visits them: runs that rise or
// fall in x. Falling runs are turned round, then neighbouring runs merged.
// Points at the same x are summed afterwards, so their order is moot.
void ReusableEdgeTable::sortByX (Item* begin, Item* end)
{
    const auto byX = [] (const Item& a, const Item& b) { return a.x < b.x; };
    // Most lines hold a handful of points (a steep side crosses a line once
    // or twice), which the standard sort puts in order in place.
    constexpr std::ptrdiff_t fewPoints = 16;
    if (end - begin <= fewPoints)
    {
        std::sort (begin, end, byX);
        return;
    }

    constexpr int maxRuns = 32;
    std::array<int, maxRuns> runEnds;
    int runs = 0;
    for (auto* start = begin; start < end; ++runs)
    {
        if (runs == maxRuns)
        {
            std::sort (begin, end, byX);
            return;
        }
        auto* next = start + 1;
        if (next < end && next->x < start->x)
        {
            while (next < end && next->x < (next - 1)->x)
                ++next;
            std::reverse (start, next);
        }
        else
        {
            while (next < end && next->x >= (next - 1)->x)
                ++next;
        }
        runEnds[(size_t) runs] = (int) (next - begin);
        start = next;
    }

    if (merged.size() < (size_t) (end - begin))
        merged.resize ((size_t) (end - begin));
    while (runs > 1)
    {
        int kept = 0, runStart = 0;
        for (int i = 0; i < runs; i += 2)
        {
            const int middle = runEnds[(size_t) i];
            const int runEnd = i + 1 < runs ? runEnds[(size_t) i + 1] : middle;
            std::merge (begin + runStart, begin + middle, begin + middle, begin + runEnd, merged.begin() + runStart, byX);
            runEnds[(size_t) kept++] = runEnd;
            runStart = runEnd;
        }
        std::copy (merged.begin(), merged.begin() + runStart, begin);
        runs = kept;
    }
}

// Sorts each line by x, merges points at the same x and turns the running
// winding into a coverage level, as juce::EdgeTable::sanitiseLevels does.
void ReusableEdgeTable::sumLevels()
{
    for (size_t line = 0; line < counts.size(); ++line)
        if (counts[line] != 0)
            counts[line] = sumLine (items.data() + line * (size_t) stride, counts[line]);
    summed = true;
}

// One line's points summed in place; returns how many are left.
int ReusableEdgeTable::sumLine (Item* begin, int count)
{
    auto* end = begin + count;
    if (count == 2)
    {
        if (begin[1].x < begin[0].x)
            std::swap (begin[0], begin[1]);
    }
    else if (count > 2)
    {
        sortByX (begin, end);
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

    (out - 1)->level = 0;
    return (int) (out - begin);
}

int ReusableEdgeTable::sumCopy (const Item* line, int count)
{
    if (lineCopy.size() < (size_t) count)
        lineCopy.resize ((size_t) count);
    std::copy (line, line + count, lineCopy.begin());
    return count == 0 ? 0 : sumLine (lineCopy.data(), count);
}

