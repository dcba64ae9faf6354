// The flattener against juce::PathFlatteningIterator: every line of every
// shape the surface fills, under every transform a frame draws with, must
// come out in the same order with the same bits.

#include "surface/PathFlattener.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace
{
std::vector<std::uint32_t> bitsOf (float x1, float y1, float x2, float y2)
{
    return { std::bit_cast<std::uint32_t> (x1), std::bit_cast<std::uint32_t> (y1),
             std::bit_cast<std::uint32_t> (x2), std::bit_cast<std::uint32_t> (y2) };
}

std::vector<std::uint32_t> juceLines (const juce::Path& path, const juce::AffineTransform& transform)
{
    std::vector<std::uint32_t> bits;
    juce::PathFlatteningIterator iter (path, transform);
    while (iter.next())
        for (const auto b : bitsOf (iter.x1, iter.y1, iter.x2, iter.y2))
            bits.push_back (b);
    return bits;
}

std::vector<std::uint32_t> flattenedLines (PathFlattener& flattener, const juce::Path& path, const juce::AffineTransform& transform)
{
    std::vector<std::uint32_t> bits;
    for (const auto& line : flattener.flatten (path, transform))
        for (const auto b : bitsOf (line.x1, line.y1, line.x2, line.y2))
            bits.push_back (b);
    return bits;
}

// Specks, puffs and ellipses far bigger, at every fraction of a pixel.
std::vector<juce::Rectangle<float>> ellipses()
{
    std::vector<juce::Rectangle<float>> areas;
    juce::Random random (11);
    for (int i = 0; i < 400; ++i)
    {
        const float size = i % 2 == 0 ? 0.8f + 1.2f * random.nextFloat() : 2.0f + 600.0f * random.nextFloat() * random.nextFloat();
        areas.push_back ({ -50.0f + 800.0f * random.nextFloat(), -50.0f + 600.0f * random.nextFloat(),
                           size * (0.5f + random.nextFloat()), size * (0.5f + random.nextFloat()) });
    }
    areas.push_back ({ 4000.3f, 3000.7f, 0.0f, 0.0f }); // nothing to split
    areas.push_back ({ 12000.3f, 9000.7f, 2500.0f, 1.0e-3f });
    areas.push_back ({ 30.0f, 40.0f, -12.5f, 8.0f });   // turned inside out
    return areas;
}

std::vector<juce::Path> shapes()
{
    std::vector<juce::Path> paths;
    for (const auto& area : ellipses())
        paths.emplace_back().addEllipse (area);
    paths.emplace_back().addRoundedRectangle (10.5f, 10.2f, 120.0f, 140.7f, 9.5f);
    paths.emplace_back().addStar ({ 100.0f, 75.0f }, 7, 20.0f, 60.0f);
    paths.emplace_back().addPieSegment (20.0f, 30.0f, 90.0f, 70.0f, 0.3f, 4.0f, 0.4f);

    // Quadratic curves, stroked with curved joins and round caps, and an
    // open path with a close that has nowhere to go.
    juce::Path curve;
    curve.startNewSubPath (5.0f, 120.0f);
    for (int i = 1; i < 40; ++i)
        curve.quadraticTo (5.0f + 5.0f * (float) i - 2.5f, 120.0f - 0.02f * (float) (i * i),
                           5.0f + 5.0f * (float) i, 120.0f - 0.021f * (float) (i * i));
    paths.push_back (curve);
    juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (paths.emplace_back(), curve);
    auto& lines = paths.emplace_back();
    lines.startNewSubPath (1.0f, 1.0f);
    lines.lineTo (50.0f, 3.0f);
    lines.lineTo (1.0f, 1.0f);
    lines.closeSubPath();
    lines.startNewSubPath (70.0f, 70.0f);
    lines.cubicTo (90.0f, 10.0f, 120.0f, 130.0f, 150.0f, 70.0f);
    lines.lineTo (140.0f, 90.0f);
    // Curves whose first points coincide: only their far halves can be split.
    lines.startNewSubPath (500.0f, 500.0f);
    lines.cubicTo (500.0f, 500.0f, 500.0f, 500.0f, 510.0f, 500.0f);
    lines.quadraticTo (510.0f, 500.0f, 510.0f, 520.0f);

    // Glyph outlines, the curves a typeface gives.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (juce::FontOptions (27.0f)), "Kelvaro 0123", 3.0f, 40.0f);
    glyphs.createPath (paths.emplace_back());
    return paths;
}

const juce::AffineTransform transforms[] = {
    {},
    juce::AffineTransform::translation (0.09f, -0.045f), // a shaken frame
    juce::AffineTransform::translation (-0.41f, 0.2f),
    juce::AffineTransform::scale (1.25f).translated (0.3f, -0.15f),
    juce::AffineTransform::scale (2.0f),
    juce::AffineTransform::rotation (0.3f).scaled (1.5f),
};
} // namespace

TEST (PathFlattener, GivesTheLinesJuceFlatteningGivesBitForBit)
{
    PathFlattener flattener; // one kept across all shapes, as the renderer keeps it
    for (const auto& path : shapes())
        for (const auto& transform : transforms)
            ASSERT_EQ (flattenedLines (flattener, path, transform), juceLines (path, transform))
                << "bounds " << path.getBounds().toString();
}

TEST (PathFlattener, FlattensAnEllipseAsThePathAddEllipseMakes)
{
    PathFlattener flattener;
    for (const auto& area : ellipses())
    {
        juce::Path path;
        path.addEllipse (area);
        const auto outline = PathFlattener::ellipseOutline (area);
        EXPECT_EQ (outline.bounds, path.getBounds()) << area.toString();
        for (const auto& transform : transforms)
        {
            std::vector<std::uint32_t> bits;
            for (const auto& line : flattener.flatten (outline, transform))
                for (const auto b : bitsOf (line.x1, line.y1, line.x2, line.y2))
                    bits.push_back (b);
            ASSERT_EQ (bits, juceLines (path, transform)) << area.toString();
        }
    }
}
