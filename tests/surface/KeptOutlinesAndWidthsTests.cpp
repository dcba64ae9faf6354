// Kept stroke outlines and text widths: each must be exactly what making or
// measuring afresh gives, for every argument that changes it, and what is
// kept must stay bounded.

#include "surface/StrokeCache.h"
#include "surface/TextWidths.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iterator>

// Five strokes, each differing from the first in one argument, are made in each of three frames.
// Every result must equal a fresh createStrokedPath, and a repeat call within the frame must
// return the same object.
TEST (StrokeCache, GivesTheOutlineStrokingMakesAndKeepsOnlyWhatTheLastFrameUsed)
{
    juce::Path rounded;
    rounded.addRoundedRectangle (10.3f, 5.1f, 80.0f, 40.0f, 6.0f);
    auto moved = rounded;
    moved.applyTransform (juce::AffineTransform::translation (0.5f, 0.0f));
    const juce::PathStrokeType thin (1.2f), mitred (3.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    // Each differs from the first in one argument.
    const struct
    {
        const juce::Path& path;
        juce::PathStrokeType type;
        juce::AffineTransform transform;
        float accuracy;
    } strokes[] = {
        { rounded, thin, {}, 1.0f },
        { moved, thin, {}, 1.0f },
        { rounded, mitred, {}, 1.0f },
        { rounded, thin, juce::AffineTransform::translation (0.09f, -0.04f), 1.0f },
        { rounded, thin, {}, 2.0f },
    };

    StrokeCache cache;
    for (int frame = 0; frame < 3; ++frame)
    {
        cache.startFrame();
        for (const auto& s : strokes)
        {
            juce::Path fresh;
            s.type.createStrokedPath (fresh, s.path, s.transform, s.accuracy);
            const auto* outline = &cache.outlineFor (s.path, s.type, s.transform, s.accuracy);
            EXPECT_EQ (*outline, fresh) << "frame " << frame;
            // Comparing addresses shows the second call returned the kept outline instead of
            // making another.
            EXPECT_EQ (&cache.outlineFor (s.path, s.type, s.transform, s.accuracy), outline) << "made again";
        }
        // One outline is held per distinct argument set. The count stays at five across frames
        // because the same strokes are requested again.
        EXPECT_EQ (cache.outlinesHeld(), std::size (strokes));
    }

    // An outline survives one startFrame that strokes nothing and is dropped at the next one.
    cache.startFrame(); // a frame that strokes nothing
    EXPECT_EQ (cache.outlinesHeld(), std::size (strokes));
    cache.startFrame();
    EXPECT_EQ (cache.outlinesHeld(), 0u);
}

// Every kept width must match GlyphArrangement::getStringWidth exactly. The four fonts differ in
// size, weight or typeface, and the twelve texts are distinct.
TEST (TextWidths, AreWhatShapingMeasuresForEveryFontTextAndTypeface)
{
    const juce::Font fonts[] = {
        juce::Font (juce::FontOptions (11.0f)),
        juce::Font (juce::FontOptions (11.0f, juce::Font::bold)),
        juce::Font (juce::FontOptions (20.0f)),
        juce::Font (juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::plain)),
    };
    // More fonts × words than are kept, twice over.
    for (int round = 0; round < 2; ++round)
        for (const auto& font : fonts)
            for (int i = 0; i < 12; ++i)
            {
                const auto text = "Light " + juce::String (i * 7);
                EXPECT_FLOAT_EQ (measuredTextWidth (font, text), juce::GlyphArrangement::getStringWidth (font, text))
                    << font.getTypefaceName() << " " << font.getHeight() << " " << text;
            }

    // The same fonts resolving to another typeface measure anew.
    const juce::Font sans (juce::FontOptions (11.0f));
    const float before = measuredTextWidth (sans, "Retro");
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    // Changing the default sans-serif name makes the same FontOptions resolve to another typeface,
    // so a width kept for the old typeface must not be returned.
    lookAndFeel.setDefaultSansSerifTypefaceName ("DejaVu Serif");
    const juce::Font serif (juce::FontOptions (11.0f));
    EXPECT_NE (measuredTextWidth (serif, "Retro"), before);
    EXPECT_FLOAT_EQ (measuredTextWidth (serif, "Retro"), juce::GlyphArrangement::getStringWidth (serif, "Retro"));
    // Restores the default name so later tests in the process measure with the usual sans-serif.
    // This line still runs when the EXPECTs above fail, because EXPECT does not abort the test.
    lookAndFeel.setDefaultSansSerifTypefaceName ({});
}
