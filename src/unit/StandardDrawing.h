#pragma once

#include "unit/PaintPrimitives.h"

// The unit's body, display window, panel key, lower section and mode buttons
// as the standard look draws them. Light and Dark draw them all; SPARK and
// danger draw those they draw the same way. Each look keeps its palette row
// at the top of its own file.

struct Shade
{
    juce::uint32 colour;
    float alpha;
};

inline juce::Colour colourOf (Shade s) { return withAlpha (s.colour, s.alpha); }

struct BodyShadow
{
    Shade shade;
    float offset; // downwards
};

struct BodyStyle
{
    BodyShadow shadows[2];
    juce::uint32 top, mid, bottom;
    float midStop;                  // 0: two-colour gradient
    Shade sheen;                    // over the top of the body
    Shade outline;
    float outlineThickness;
    Shade innerOutline;
};

struct WindowStyle
{
    Shade fill;                     // the whole window
    juce::uint32 screenTop, screenBottom;
    Shade glass, outline;
};

struct KeyStyle
{
    Shade fill;                     // flat key
    juce::uint32 top, bottom;       // layered key
    Shade outline, caption;
    float font;
    bool bold;
};

struct LowerStyle
{
    Shade shadow;
    juce::uint32 top, bottom;
    Shade outline;
};

struct ModeButtonStyle
{
    juce::uint32 currentTop, currentBottom, other;
    Shade currentOutline, otherOutline;
    float currentThickness, otherThickness;
    Shade captionCurrent, captionOther;
    float font;
};

// A flat palette (Light) fills the window, key, lower section and buttons
// plainly; a layered one (Dark) gives them gradients, shadows and outlines.
// A shadow, inner outline or glass whose alpha is zero is not drawn.
struct StandardPalette
{
    bool layered;
    BodyStyle body;
    WindowStyle window;
    KeyStyle key;
    LowerStyle lower;
    ModeButtonStyle buttons;
};

namespace standard
{
// Where the display window is opaque: the whole window when flat, the inner
// screen when layered.
OpaqueShape opaqueWindow (const StandardPalette&, juce::Rectangle<float> display);

void drawBody (juce::Graphics&, const StandardPalette&, juce::Rectangle<float> unit, OpaqueShape window, OpaqueShape lower);
void drawDisplayWindow (juce::Graphics&, const StandardPalette&, juce::Rectangle<float> display);
void drawPanelKey (juce::Graphics&, const StandardPalette&, juce::Rectangle<float> key, bool panelOpen);
void drawLowerSection (juce::Graphics&, const StandardPalette&, juce::Rectangle<float> lower);
void drawModeButton (juce::Graphics&, const StandardPalette&, juce::Rectangle<float> button, size_t index, bool current);
} // namespace standard
