#pragma once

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
    // The table juce::EdgeTable (clip, path, transform) makes, but for its
    // lines outside the path's bounds, which hold no points. False, and no
    // table, where the path's bounds miss the clip: the stock renderer then
    // draws nothing.
    bool build (juce::Rectangle<int> clip, const juce::Path&, const juce::AffineTransform&);

    // Calls back as juce::EdgeTable::iterate does, with the same values.
    template <class Callback>
    void iterate (Callback& callback) const noexcept
    {
        for (int y = 0; y < bounds.getHeight(); ++y)
        {
            int numPoints = counts[(size_t) y];
            if (--numPoints <= 0)
                continue;

            const Item* item = items.data() + (size_t) y * (size_t) stride;
            int x = item->x;
            int levelAccumulator = 0;
            callback.setEdgeTableYPos (bounds.getY() + y);

            while (--numPoints >= 0)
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
    std::vector<Item> items;            // each line's at line · stride, sorted and summed once built
    std::vector<Item> merged;           // room for merging a line's runs

    void addSegments (const juce::Path&, const juce::AffineTransform&);
    void addPoint (int line, int x, int winding);
    void makeRoom();
    void sortByX (Item* begin, Item* end);
    void sumLevels (bool nonZeroWinding);

    template <class Callback>
    static void plot (Callback& callback, int x, int level) noexcept
    {
        if (level >= 255)
            callback.handleEdgeTablePixelFull (x);
        else
            callback.handleEdgeTablePixel (x, level);
    }
};
