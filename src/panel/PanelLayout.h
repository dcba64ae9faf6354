#pragma once

#include <juce_graphics/juce_graphics.h>

// Geometry and colour of the fold-out panel, computed without painting so the
// regions it publishes can be checked on their own.

struct PanelLayout
{
    juce::Rectangle<float> inner;      // the area less the panel's margins
    juce::Rectangle<float> curve;      // response curve, the left part above the strip row
    juce::Rectangle<float> speedLabel; // "SPEED", left of the strip
    juce::Rectangle<float> strip;      // precise speed strip
    juce::Line<float> separator;       // between the curve and the right column
    juce::Rectangle<float> column;     // presets, tooltips option and ABOUT
};

PanelLayout layoutPanel (juce::Rectangle<float> area) noexcept;

// Rows of the right column: title and hint from the top, ABOUT and the tooltips
// option from the bottom, the preset box in what is left.
struct PanelColumnLayout
{
    juce::Rectangle<float> title, hint, preset, tooltips, about;
};

PanelColumnLayout layoutPanelColumn (juce::Rectangle<float> column) noexcept;

// The tooltips option's check box and caption inside its row.
juce::Rectangle<float> tooltipsCheckBox (juce::Rectangle<float> row) noexcept;
juce::Rectangle<float> tooltipsCaption (juce::Rectangle<float> row) noexcept;

// The preset name's room inside the preset box, clear of the triangle.
juce::Rectangle<float> presetNameArea (juce::Rectangle<float> box) noexcept;

// The one colour of the panel: danger red, SPARK gold, Dark green or Light green.
juce::Colour panelAccentColour (bool dangerMode, int mode, bool darkTheme) noexcept;

// Lit width of the speed strip: the speed's fraction of the shown range.
float stripLevelWidth (float stripWidth, int speedValue, bool dangerMode) noexcept;
