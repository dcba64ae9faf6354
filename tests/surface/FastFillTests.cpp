// The faster fills against JUCE's stock software renderer: the same drawing
// through each, over a background whose bytes all differ, must leave the
// same bytes, in RGB and ARGB, scaled and shaken as the surface's frames are;
// and so must whole frames of the surface in every state of the picture table.

#include "pictures/ReferencePictures.h"
#include "surface/FastFills.h"
#include "surface/SurfaceTestSupport.h"
#include "unit/PaintPrimitives.h"

#include <gtest/gtest.h>

namespace
{
using kelvaro::test::samePixels;

juce::Image noisyImage (juce::Image::PixelFormat format, int w, int h)
{
    juce::Image image (format, w, h, false);
    juce::Random random (77);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
    return image;
}

// Puffs (wide, tiny, faint, opaque, partly outside), gradient bodies (opaque
// and translucent, vertical, slanted, radial), outlines, a path clip, a clip
// with parts cut out and a transparency layer: every branch the faster fills
// take or hand back.
void drawSampler (juce::Graphics& g)
{
    const struct { juce::Rectangle<float> area; juce::Colour colour; } puffs[] = {
        { { 20.3f, 15.7f, 180.4f, 90.2f }, juce::Colour (0xffbfe8f3).withAlpha (0.05f) },
        { { 60.0f, 40.0f, 41.0f, 41.0f }, juce::Colour (0xff62d6ff).withAlpha (0.3f) },
        { { 100.6f, 30.1f, 2.3f, 1.7f }, juce::Colour (0xffff4020).withAlpha (0.8f) },
        { { 140.2f, 60.9f, 33.3f, 12.6f }, juce::Colour (0xffffd700) },
        { { -30.5f, 80.25f, 90.0f, 70.0f }, juce::Colour (0xff8abfa0).withAlpha (0.004f) },
        { { 170.0f, -10.0f, 80.0f, 60.0f }, juce::Colour (0x80ffffff) },
    };
    for (const auto& puff : puffs)
    {
        ConfineTo confined (g, puff.area);
        g.setColour (puff.colour);
        g.fillEllipse (puff.area);
    }

    // Specks and puffs confined without a saved state: inside, across and
    // beyond a further clip, and under the clips below.
    const juce::Rectangle<int> grainClip { 30, 20, 50, 40 };
    for (int i = 0; i < 40; ++i)
    {
        const juce::Rectangle<float> speck { 25.0f + 1.43f * (float) i, 15.0f + 1.21f * (float) (i % 37), 0.8f + 0.03f * (float) i, 1.6f };
        fillConfinedEllipse (g, speck, (i % 2 == 0 ? juce::Colours::black : juce::Colours::white).withAlpha (0.09f), grainClip);
    }
    fillConfinedEllipse (g, { 120.0f, 20.0f, 3.0f, 3.0f }, juce::Colours::white, grainClip);
    fillConfinedEllipse (g, { 95.4f, 70.2f, 70.0f, 40.0f }, juce::Colour (0xffff4020).withAlpha (0.004f));
    fillConfinedEllipse (g, { 65.0f, 25.0f, 45.0f, 35.0f }, juce::Colour (0xffbfe8f3).withAlpha (0.15f));

    fillRoundedVertical (g, { 10.5f, 100.2f, 120.0f, 40.7f }, 6.0f, juce::Colour (0xff1e2538), juce::Colour (0xff0a0e18));
    fillRoundedVertical (g, { 30.0f, 20.0f, 90.0f, 110.0f }, 9.5f, juce::Colour (0x801a2845), juce::Colour (0x20ffffff));
    {
        juce::Graphics::ScopedSaveState faded (g);
        g.setOpacity (0.6f);
        g.setGradientFill (verticalGradient ({ 0, 0, 200, 150 }, juce::Colours::white, juce::Colours::black));
        g.fillRoundedRectangle ({ 120.0f, 90.0f, 70.0f, 50.0f }, 4.0f);
    }
    g.setGradientFill ({ juce::Colours::red, 0.0f, 0.0f, juce::Colours::blue, 200.0f, 150.0f, false });
    g.fillRoundedRectangle ({ 5.0f, 5.0f, 60.0f, 30.0f }, 3.0f);
    g.setGradientFill ({ juce::Colours::yellow.withAlpha (0.5f), 100.0f, 75.0f, juce::Colours::transparentBlack, 160.0f, 75.0f, true });
    g.fillEllipse ({ 40.0f, 15.0f, 120.0f, 120.0f });
    strokeRounded (g, { 12.0f, 12.0f, 170.0f, 120.0f }, 8.0f, 1.2f, juce::Colour (0xff3a4565).withAlpha (0.3f));
    {
        juce::Graphics::ScopedSaveState clipped (g);
        juce::Path star;
        star.addStar ({ 100.0f, 75.0f }, 5, 20.0f, 60.0f);
        g.reduceClipRegion (star);
        g.setColour (juce::Colours::green.withAlpha (0.4f));
        g.fillEllipse ({ 50.0f, 30.0f, 100.0f, 90.0f });
        fillConfinedEllipse (g, { 90.0f, 60.0f, 30.0f, 20.0f }, juce::Colours::blue.withAlpha (0.5f));
    }
    {
        // Parts cut out of the clip, as for pixels that opaque shapes hide.
        juce::Graphics::ScopedSaveState cut (g);
        g.excludeClipRegion ({ 58, 50, 24, 12 });  // across the puff's left edge
        g.excludeClipRegion ({ 10, 100, 15, 30 });  // across the body's left edge
        g.excludeClipRegion ({ 80, 52, 10, 4 });
        fillRoundedVertical (g, { 15.2f, 30.6f, 150.0f, 110.0f }, 7.0f, juce::Colour (0xff2a0a0a), juce::Colour (0xff100000));
        g.setColour (juce::Colour (0xffbfe8f3).withAlpha (0.2f));
        g.fillEllipse ({ 60.3f, 35.2f, 50.0f, 40.0f });
        fillConfinedEllipse (g, { 55.3f, 45.6f, 30.0f, 20.0f }, juce::Colour (0xffffd700).withAlpha (0.6f), juce::Rectangle<int> { 50, 40, 40, 20 });
        g.setColour (juce::Colour (0xff0a0e18));
        g.fillRect (juce::Rectangle<int> (4, 96, 40, 30));
    }
    {
        // So many parts cut out that the clip is more rectangles than the
        // faster fills take on: the stock renderer's clipping stands in.
        juce::Graphics::ScopedSaveState holes (g);
        for (int i = 0; i < 24; ++i)
            g.excludeClipRegion ({ 20 + 7 * i, 60 + (i % 4) * 9, 4, 5 });
        fillRoundedVertical (g, { 12.4f, 50.3f, 176.0f, 50.0f }, 5.0f, juce::Colour (0xff303848), juce::Colour (0xff101418));
        g.setColour (juce::Colour (0xffff4020).withAlpha (0.15f));
        g.fillEllipse ({ 30.6f, 52.1f, 140.0f, 45.0f });
        fillConfinedEllipse (g, { 70.3f, 62.8f, 20.0f, 14.0f }, juce::Colours::white.withAlpha (0.3f));
    }
    g.beginTransparencyLayer (0.5f);
    g.setColour (juce::Colours::orange.withAlpha (0.7f));
    g.fillEllipse ({ 80.0f, 50.0f, 60.0f, 40.0f });
    g.endTransparencyLayer();
}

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
    { 1.5f, { 0.3f, -0.15f } },   { 2.0f, { -0.37f, 0.11f } },
};

template <class Context>
juce::Image drawThrough (const juce::Image& background, const Frame& frame)
{
    auto image = background.createCopy();
    Context context (image);
    juce::Graphics g (context);
    g.addTransform (juce::AffineTransform::scale (frame.scale));
    g.addTransform (juce::AffineTransform::translation (frame.shake));
    drawSampler (g);
    return image;
}
} // namespace

TEST (FastFills, LeaveTheBytesTheStockRendererLeaves)
{
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const auto& frame : frames)
        {
            const auto background = noisyImage (format, juce::roundToInt (200.0f * frame.scale), juce::roundToInt (150.0f * frame.scale));
            const auto stock = drawThrough<juce::LowLevelGraphicsSoftwareRenderer> (background, frame);
            const auto fast = drawThrough<FastFillRenderer> (background, frame);
            EXPECT_FALSE (samePixels (stock, background));
            EXPECT_TRUE (samePixels (fast, stock)) << (format == juce::Image::RGB ? "RGB" : "ARGB") << " scale " << frame.scale
                                                  << " shake " << frame.shake.x << ", " << frame.shake.y;
        }
}

TEST (FastFills, SurfaceFramesMatchTheStockRendererInEveryState)
{
    using namespace kelvaro::pictures;
    for (const auto& state : referenceStates())
    {
        // One surface each for consecutive 60 Hz ticks, so the faster one's
        // kept outlines and pictures serve the later frames.
        const auto fast = makeSurface (state, true), stock = makeSurface (state, false);
        for (int frame = 0; frame < 3; ++frame)
        {
            fast->animPhase = stock->animPhase = state.phase + 0.0167f * (float) frame;
            const auto a = fast->createComponentSnapshot (fast->getLocalBounds(), true, 1.0f);
            const auto b = stock->createComponentSnapshot (stock->getLocalBounds(), true, 1.0f);
            EXPECT_TRUE (samePixels (a, b)) << fileNameFor (state).toStdString() << " frame " << frame;
        }
    }
}
