#pragma once

#include <juce_graphics/juce_graphics.h>

// Everything the still part of the surface's picture (frame, title, theme
// words and the unit without its sparks and plume) is drawn from. Equal keys
// give the same picture, so a picture drawn for one serves the other.
struct StillLayerKey
{
    int width = 0, height = 0;
    float scale = 1.0f;                  // physical pixels per logical pixel
    const void* lookAndFeel = nullptr;
    int lookAndFeelGeneration = 0;
    // What the plain and bold default fonts resolve to now; a change of the
    // default typeface makes new ones.
    juce::Typeface::Ptr plainTypeface, boldTypeface;

    int speed = 0, mode = 0, sizeIndex = 0;
    bool darkTheme = false, retroTheme = false, enabled = false, dangerMode = false;
    bool panelOpen = false, tooltipsEnabled = false;
    float vent = 0.0f, shape = 0.0f;

    // What the open panel shows besides the mirrored fields. The curve is
    // the response for the mirrored settings from the source named here.
    float hostVent = 0.0f;
    juce::String presetShown;
    bool responseAsked = false;
    juce::uint32 responseSource = 0;

    // Exactly equal values are what is meant: they draw the same picture.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wfloat-equal")
    bool operator== (const StillLayerKey&) const = default;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
};

// An RGB picture of a width × height window at scale physical pixels per
// logical one, kept in picture and made anew only when the size changes.
// Drawings that start with an opaque fill need no alpha, and without one
// the picture goes onto a window's RGB image as a plain copy.
juce::Image& windowPicture (juce::Image& picture, int width, int height, float scale);

// The memory a picture made by windowPicture holds.
size_t windowPictureBytes (const juce::Image& picture) noexcept;

// Puts a picture made by windowPicture down over the whole window, pixel for pixel.
void drawWindowPicture (juce::Graphics&, const juce::Image& picture, float scale);

// One picture of the still layer at the window's physical size, and the key
// it was drawn for.
class StillLayerCache
{
public:
    bool holds (const StillLayerKey& key) const { return picture.isValid() && key == drawnFor; }

    // The picture to draw the still layer for key into (cleared, at the
    // key's physical size); from now on it counts as drawn for key.
    juce::Image& redrawFor (const StillLayerKey& key);

    // Puts the picture down over the whole surface, pixel for pixel.
    void drawOnto (juce::Graphics&) const;

    void clear() { picture = {}; }

    int redrawCount() const noexcept { return redraws; }
    size_t bytesHeld() const noexcept;

private:
    juce::Image picture;
    StillLayerKey drawnFor;
    int redraws = 0;
};
