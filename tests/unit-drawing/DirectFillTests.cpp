// Ellipses filled straight into an image's pixels against the same ellipses
// drawn through a juce::Graphics set up as a shaken frame sets it up (scale,
// then the shake's translation, each puff confined to its surroundings):
// every byte must be the same.

#include "unit/DirectFill.h"
#include "unit/PaintPrimitives.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A background whose every byte differs from its neighbours', so that each
// channel's arithmetic is checked against many values.
juce::Image noisyImage (juce::Image::PixelFormat format, int w, int h)
{
    juce::Image image (format, w, h, false);
    juce::Random random (77);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
    return image;
}

bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (pa.width * pa.pixelStride)) != 0)
            return false;
    return true;
}

struct Puff
{
    juce::Rectangle<float> area;
    juce::Colour colour;
};

// Wide and narrow, tiny, fully and faintly opaque, partly outside the image.
const Puff puffs[] = {
    { { 20.3f, 15.7f, 180.4f, 90.2f }, juce::Colour (0xffbfe8f3).withAlpha (0.05f) },
    { { 60.0f, 40.0f, 41.0f, 41.0f }, juce::Colour (0xff62d6ff).withAlpha (0.3f) },
    { { 100.6f, 30.1f, 2.3f, 1.7f }, juce::Colour (0xffff4020).withAlpha (0.8f) },
    { { 140.2f, 60.9f, 33.3f, 12.6f }, juce::Colour (0xffffd700) },
    { { -30.5f, 80.25f, 90.0f, 70.0f }, juce::Colour (0xff8abfa0).withAlpha (0.004f) },
    { { 170.0f, -10.0f, 80.0f, 60.0f }, juce::Colour (0x80ffffff) },
    { { -50.0f, -50.0f, 320.0f, 250.0f }, juce::Colour (0xff102030).withAlpha (0.5f) },
};

struct Frame
{
    float scale;
    juce::Point<float> shake;
};

// Shakes both ways, below 1/32 of a pixel (which the renderer rounds away)
// and across whole pixels, at 1, 1.5 and 2 physical pixels per logical one.
const Frame frames[] = {
    { 1.0f, { 0.0f, 0.0f } },     { 1.0f, { 0.02f, 0.01f } },   { 1.0f, { -0.02f, 0.01f } },
    { 1.0f, { 0.09f, -0.045f } }, { 1.0f, { -0.41f, 0.2f } },   { 1.0f, { 1.0f, -2.0f } },
    { 1.0f, { 1.01f, 0.5f } },    { 1.5f, { 0.0f, 0.0f } },     { 1.5f, { 0.3f, -0.15f } },
    { 2.0f, { 0.02f, 0.0f } },    { 2.0f, { -0.37f, 0.11f } },
};
} // namespace

TEST (DirectFill, LeavesTheBytesTheRendererLeaves)
{
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const auto& frame : frames)
        {
            const int w = juce::roundToInt (200.0f * frame.scale), h = juce::roundToInt (150.0f * frame.scale);
            auto expected = noisyImage (format, w, h);
            auto direct = expected.createCopy();
            {
                juce::Graphics g (expected);
                g.addTransform (juce::AffineTransform::scale (frame.scale));
                g.addTransform (juce::AffineTransform::translation (frame.shake));
                DirectFill fill (direct, rendererTransformFor (frame.scale, frame.shake));
                for (const auto& puff : puffs)
                {
                    {
                        ConfineTo confined (g, puff.area);
                        g.setColour (puff.colour);
                        g.fillEllipse (puff.area);
                    }
                    fill.fillEllipse (puff.area, puff.colour);
                }
            }
            EXPECT_TRUE (sameBytes (direct, expected))
                << (format == juce::Image::RGB ? "RGB" : "ARGB") << " scale " << frame.scale
                << " shake " << frame.shake.x << ", " << frame.shake.y;
        }
}
