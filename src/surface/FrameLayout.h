#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Geometry of the frame around the unit, computed from the component bounds
// alone so it can be checked without painting.
struct FrameLayout
{
    juce::Rectangle<float> content;  // the bounds less the frame's margins
    juce::Rectangle<float> titleRow; // the top of the content
    juce::Rectangle<float> body;     // content below the title row
    juce::Rectangle<float> unit;     // centred in the body, a gap below the title row
    juce::Rectangle<float> footer;   // the bottom strip of the whole bounds
    juce::Rectangle<float> size;     // size selector at the right of the footer
};

FrameLayout layoutFrame (juce::Rectangle<float> bounds);

// Covers the title's first letter only, with a small margin on every side.
juce::Rectangle<float> titleHitRectFor (juce::Rectangle<float> titleRow, float firstLetterWidth);

// The three theme word boxes, right-aligned in the title row; each is its
// word's width plus padding, with a gap between boxes.
std::array<juce::Rectangle<float>, 3> layoutThemeWords (juce::Rectangle<float> titleRow,
                                                        const std::array<float, 3>& wordWidths);

// Where the tooltip box of the given width goes for a pointer at anchor: right
// of and below the pointer, flipped left or lifted where it would leave the bounds.
juce::Rectangle<float> placeTooltipBox (juce::Rectangle<float> bounds, juce::Point<float> anchor, float boxWidth);
