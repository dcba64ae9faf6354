#pragma once

#include "surface/LineCrossings.h"
#include "surface/PathFlattener.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A path's coverage worked out by the same rules and arithmetic as
// juce::EdgeTable (area, path, transform), so it gives the same pixels, but
// in storage kept from one fill to the next: no allocation per shape, no
// table re-laid out when a line gets crowded, and the few points of a line
// sorted in place. The surface fills a thousand small shapes a frame, where
// that bookkeeping costs more than the arithmetic.
class ReusableEdgeTable
{
public:
    // What a fill needs of the table: every pixel's coverage, or only which
    // pixels are covered fully (a table built so answers only that).
    enum class Wanted
    {
        everyPixel,
        fullCoverageOnly
    };

    // The table juce::EdgeTable (clip, path, transform) makes, but for its
    // lines outside the path's bounds, which hold no points. False, and no
    // table, where the path's bounds miss the clip: the stock renderer then
    // draws nothing.
    bool build (juce::Rectangle<int> clip, const juce::Path&, const juce::AffineTransform&, Wanted = Wanted::everyPixel);

    // As build with the path juce::Path::addEllipse (area) makes, without
    // making it.
    bool buildEllipse (juce::Rectangle<int> clip, juce::Rectangle<float> area, const juce::AffineTransform&, Wanted = Wanted::everyPixel);

    // The storage kept for later shapes, which stays bounded however
    // crowded an earlier shape was.
    size_t bytesHeld() const noexcept;

    // Calls back as juce::EdgeTable::iterate does, with the same values.
    template <class Callback>
    void iterate (Callback& callback) noexcept
    {
        jassert (hasPoints);
        if (! summed)
            sumLevels();
        for (int y = 0; y < bounds.getHeight(); ++y)
            if (const int count = counts[(size_t) y]; count > 1)
                walkLine (bounds.getY() + y, items.data() + (size_t) y * (size_t) stride, count, callback);
    }

    // Calls back for exactly the pixels iterate gives full coverage (255),
    // and for no others: handleEdgeTableLineFull for runs of them,
    // handleEdgeTablePixelFull for some single ones. A colour too faint to
    // show at any lesser coverage changes only these pixels. Built for them
    // alone, the table finds them from where each line is crossed (a line
    // crossed once each way is fully covered between the crossings) rather
    // than by sorting and summing every line's points.
    template <class Callback>
    void iterateFullCoverage (Callback& callback)
    {
        if (! spansFound)
        {
            OnlyFullCoverage<Callback> full { callback };
            iterate (full);
            return;
        }
        for (int y = 0; y < bounds.getHeight(); ++y)
        {
            if (const auto span = fullSpans[(size_t) y]; span.known)
            {
                if (span.to > span.from)
                {
                    callback.setEdgeTableYPos (bounds.getY() + y);
                    callback.handleEdgeTableLineFull (span.from, span.to - span.from);
                }
                continue;
            }
            // Any other line (crossings interleaved, or more of them) is
            // summed as iterate sums it, apart from the table.
            const int count = sumCopy (items.data() + (size_t) y * (size_t) stride, counts[(size_t) y]);
            OnlyFullCoverage<Callback> full { callback };
            walkLine (bounds.getY() + y, lineCopy.data(), count, full);
        }
    }

private:
    static constexpr int scale = 256;

    struct Item
    {
        int x, level;
    };

    juce::Rectangle<int> clip, bounds; // bounds: the clip's lines the path may reach
    int stride = 0;                     // items a line has room for; grows as needed
    std::vector<int> counts;            // items on each line
    std::vector<Item> items;            // each line's at line · stride; sorted and summed when iterated
    std::vector<Item> merged;           // room for merging a line's runs
    std::vector<Item> lineCopy;         // a line summed apart from the table
    std::vector<LineCrossings> crossings; // each line's, for a table built for full coverage
    std::vector<FullSpan> fullSpans;      // each line's, for a table built for full coverage
    PathFlattener flattener;
    bool nonZeroWinding = true;
    bool spansFound = false;              // whether built for full coverage
    bool hasPoints = false;               // points are kept unless only full coverage is wanted
    bool summed = false;                  // whether the lines hold summed levels yet

    template <class Callback>
    struct OnlyFullCoverage
    {
        Callback& callback;

        void setEdgeTableYPos (int y) { callback.setEdgeTableYPos (y); }
        void handleEdgeTablePixel (int, int) {}
        void handleEdgeTablePixelFull (int x) { callback.handleEdgeTablePixelFull (x); }
        void handleEdgeTableLine (int x, int width, int level)
        {
            if (level >= 255)
                callback.handleEdgeTableLineFull (x, width);
        }
        void handleEdgeTableLineFull (int x, int width) { callback.handleEdgeTableLineFull (x, width); }
    };

    struct Segment;
    template <class EachSegment>
    void forEachSegment (const std::vector<PathFlattener::Line>&, EachSegment&&);
    void addCrossings (const Segment&);
    void buildFrom (juce::Rectangle<int> clip, juce::Rectangle<int> pathBounds, const std::vector<PathFlattener::Line>&,
                    bool nonZero, Wanted);
    void keepPoints (const std::vector<PathFlattener::Line>&);
    bool findFullSpans (const std::vector<PathFlattener::Line>&);
    void addPoint (int line, int x, int winding);
    void makeRoom();
    void sortByX (Item* begin, Item* end);
    void sumLevels();
    int sumLine (Item* begin, int count);
    int sumCopy (const Item* line, int count);

    // One summed line's callbacks, as juce::EdgeTable::iterate makes them.
    template <class Callback>
    static void walkLine (int y, const Item* item, int numPoints, Callback& callback) noexcept
    {
        int x = item->x;
        int levelAccumulator = 0;
        callback.setEdgeTableYPos (y);

        while (--numPoints > 0)
        {
            const int level = item->level;
            const int endX = (++item)->x;
            const int endOfRun = endX / scale;

            if (endOfRun == x / scale)
            {
                // within one pixel: kept for that pixel's total
                levelAccumulator += (endX - x) * level;
            }
            else
            {
                levelAccumulator += (0x100 - (x & 0xff)) * level;
                levelAccumulator /= scale;
                x /= scale;

                if (levelAccumulator > 0)
                    plot (callback, x, levelAccumulator);

                if (level > 0)
                    if (const int numPix = endOfRun - ++x; numPix > 0)
                        callback.handleEdgeTableLine (x, numPix, level);

                levelAccumulator = (endX & 0xff) * level;
            }

            x = endX;
        }

        levelAccumulator /= scale;
        if (levelAccumulator > 0)
            plot (callback, x / scale, levelAccumulator);
    }

    template <class Callback>
    static void plot (Callback& callback, int x, int level) noexcept
    {
        if (level >= 255)
            callback.handleEdgeTablePixelFull (x);
        else
            callback.handleEdgeTablePixel (x, level);
    }
};
