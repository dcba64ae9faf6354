// The reusable edge table against juce::EdgeTable: for every shape the
// surface fills, shaken, scaled and clipped, one table kept across all of
// them must call back exactly as a fresh juce::EdgeTable does.

#include "surface/ReusableEdgeTable.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace
{
// Every callback in order: kind, then its arguments.
struct Recorder
{
    std::vector<std::array<int, 4>> calls;

    void setEdgeTableYPos (int y) { calls.push_back ({ 0, y, 0, 0 }); }
    void handleEdgeTablePixel (int x, int level) { calls.push_back ({ 1, x, level, 0 }); }
    void handleEdgeTablePixelFull (int x) { calls.push_back ({ 2, x, 0, 0 }); }
    void handleEdgeTableLine (int x, int width, int level) { calls.push_back ({ 3, x, width, level }); }
    void handleEdgeTableLineFull (int x, int width) { calls.push_back ({ 4, x, width, 0 }); }
};

std::vector<juce::Path> shapes()
{
    std::vector<juce::Path> paths (9);
    paths[0].addEllipse (20.3f, 15.7f, 180.4f, 90.2f);            // a wide puff
    paths[1].addEllipse (100.6f, 30.1f, 1.3f, 0.9f);              // a speck
    paths[2].addRoundedRectangle (10.5f, 10.2f, 120.0f, 140.7f, 9.5f);
    paths[3].addStar ({ 100.0f, 75.0f }, 7, 20.0f, 60.0f);        // crossing itself with even-odd
    paths[3].setUsingNonZeroWinding (false);
    paths[4].addStar ({ 60.0f, 60.0f }, 5, 10.0f, 50.0f);
    juce::Path curve;
    curve.startNewSubPath (5.0f, 120.0f);
    for (int i = 1; i < 40; ++i)
        curve.quadraticTo (5.0f + 5.0f * (float) i - 2.5f, 120.0f - 0.02f * (float) (i * i),
                           5.0f + 5.0f * (float) i, 120.0f - 0.021f * (float) (i * i));
    juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered).createStrokedPath (paths[5], curve);
    paths[6].addRectangle (0.0f, 0.0f, 400.0f, 300.0f);           // past the clip on every side
    // Nearly level edges a fraction of a pixel apart.
    paths[7].startNewSubPath (10.0f, 50.0019f);
    paths[7].lineTo (200.0f, 50.0041f);
    paths[7].lineTo (200.0f, 50.9f);
    paths[7].lineTo (10.0f, 50.93f);
    paths[7].closeSubPath();
    paths[8].addEllipse (-30.5f, 80.25f, 90.0f, 70.0f);           // partly outside
    // The outline of a flat stretch of the response curve: segments so nearly
    // level that their points land well past the path's own bounds.
    juce::Path flat;
    flat.startNewSubPath (14.56f, 44.12f);
    for (int i = 1; i < 120; ++i)
        flat.quadraticTo (14.56f + 1.1f * (float) i - 0.55f, 44.12f + 0.0003f * (float) i,
                          14.56f + 1.1f * (float) i, 44.12f + 0.00031f * (float) i);
    paths.emplace_back();
    juce::PathStrokeType (3.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (paths.back(), flat);
    return paths;
}
} // namespace

TEST (ReusableEdgeTable, CallsBackAsJuceEdgeTableDoesForEveryShapeTransformAndClip)
{
    const juce::AffineTransform transforms[] = {
        {},
        juce::AffineTransform::translation (0.09f, -0.045f),
        juce::AffineTransform::translation (-0.41f, 0.2f),
        juce::AffineTransform::scale (1.5f).translated (0.3f, -0.15f),
    };
    const juce::Rectangle<int> clips[] = { { 0, 0, 220, 170 }, { 30, 20, 60, 50 }, { 101, 30, 3, 3 } };

    ReusableEdgeTable table;
    for (const auto& path : shapes())
        for (const auto& transform : transforms)
            for (const auto& clip : clips)
            {
                const bool reaches = path.getBoundsTransformed (transform).getSmallestIntegerContainer().intersects (clip);
                EXPECT_EQ (table.build (clip, path, transform), reaches);
                if (! reaches)
                    continue;
                Recorder expected, got;
                juce::EdgeTable (clip, path, transform).iterate (expected);
                table.iterate (got);
                EXPECT_EQ (got.calls, expected.calls) << "bounds " << path.getBounds().toString() << " clip " << clip.toString();
            }
}

namespace
{
// The pixels a table's callbacks give full coverage, line by line.
struct FullPixels
{
    std::vector<std::pair<int, int>> pixels;
    int y = 0;

    void setEdgeTableYPos (int line) { y = line; }
    void handleEdgeTablePixel (int, int level) { EXPECT_LT (level, 255); }
    void handleEdgeTablePixelFull (int x) { pixels.push_back ({ y, x }); }
    void handleEdgeTableLine (int x, int width, int level)
    {
        if (level >= 255)
            handleEdgeTableLineFull (x, width);
    }
    void handleEdgeTableLineFull (int x, int width)
    {
        for (int i = 0; i < width; ++i)
            pixels.push_back ({ y, x + i });
    }
};

// Puffs and specks at every fraction of a pixel, and rectangles whose edges
// leave a line 1/256 short of full or lie on pixel edges.
std::vector<juce::Path> fullCoverageShapes()
{
    auto paths = shapes();
    juce::Random random (7);
    for (int i = 0; i < 300; ++i)
    {
        const float size = i % 3 == 0 ? 0.8f + 1.2f * random.nextFloat() : 4.0f + 200.0f * random.nextFloat();
        paths.emplace_back();
        paths.back().addEllipse (-20.0f + 200.0f * random.nextFloat(), -10.0f + 150.0f * random.nextFloat(),
                                 size * (0.5f + random.nextFloat()), size * (0.5f + random.nextFloat()));
    }
    for (const float top : { 10.0f, 10.0f + 1.0f / 256.0f, 10.0f + 255.0f / 256.0f, 10.5f })
        for (const float left : { 5.0f, 5.5f, 5.0f + 1.0f / 256.0f })
        {
            paths.emplace_back();
            paths.back().addRectangle (left, top, 40.0f + 1.0f / 256.0f, 20.0f - 1.0f / 256.0f);
        }
    return paths;
}
} // namespace

TEST (ReusableEdgeTable, FindsTheFullyCoveredPixelsJuceEdgeTableCoversFully)
{
    const juce::AffineTransform transforms[] = {
        {},
        juce::AffineTransform::translation (0.09f, -0.045f),
        juce::AffineTransform::rotation (0.3f).translated (40.0f, 0.0f),
    };
    const juce::Rectangle<int> clips[] = { { 0, 0, 220, 170 }, { 30, 20, 60, 50 } };

    ReusableEdgeTable table;
    for (const auto& path : fullCoverageShapes())
        for (const auto& transform : transforms)
            for (const auto& clip : clips)
            {
                FullPixels expected;
                if (path.getBoundsTransformed (transform).getSmallestIntegerContainer().intersects (clip))
                    juce::EdgeTable (clip, path, transform).iterate (expected);

                // Built for every pixel or for full coverage alone, one table throughout.
                for (const auto wanted : { ReusableEdgeTable::Wanted::everyPixel, ReusableEdgeTable::Wanted::fullCoverageOnly })
                {
                    FullPixels got;
                    if (table.build (clip, path, transform, wanted))
                        table.iterateFullCoverage (got);
                    EXPECT_EQ (got.pixels, expected.pixels) << "bounds " << path.getBounds().toString() << " clip " << clip.toString();
                }
            }
}

TEST (ReusableEdgeTable, LetsGoOfWhatACrowdedShapeGrew)
{
    // 300 teeth leave 600 points on each of 400 lines: megabytes of room.
    juce::Path comb;
    for (int i = 0; i < 300; ++i)
        comb.addRectangle (2.0f + 1.5f * (float) i, 0.0f, 0.5f, 400.0f);
    const juce::Rectangle<int> clip { 0, 0, 460, 400 };

    ReusableEdgeTable table;
    ASSERT_TRUE (table.build (clip, comb, {}));
    Recorder crowded;
    table.iterate (crowded);
    EXPECT_GT (table.bytesHeld(), (size_t) 2'000'000);

    // The next, ordinary shape needs a fraction of that, and is still right.
    juce::Path puff;
    puff.addEllipse (10.3f, 10.7f, 30.0f, 20.0f);
    ASSERT_TRUE (table.build (clip, puff, {}));
    EXPECT_LT (table.bytesHeld(), (size_t) 1'000'000);
    Recorder expected, got;
    juce::EdgeTable (clip, puff, {}).iterate (expected);
    table.iterate (got);
    EXPECT_EQ (got.calls, expected.calls);
}
