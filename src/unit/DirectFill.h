#pragma once

#include <juce_graphics/juce_graphics.h>

// Solid fills written straight into an image's pixels. The software
// renderer's own edge tables give each pixel's coverage and its own pixel
// arithmetic blends it, so the pixels come out exactly as a juce::Graphics on
// the same image, under the same transform, would leave them; but where the
// renderer blends a run of equally covered pixels one at a time, this blends
// sixteen bytes at once.
class DirectFill
{
public:
    // image is RGB or ARGB and outlives this; toPixels maps the drawing's
    // coordinates onto the image's pixels.
    DirectFill (juce::Image& image, juce::AffineTransform toPixels);

    // What Graphics::fillEllipse (area) in colour leaves.
    void fillEllipse (juce::Rectangle<float> area, juce::Colour colour);

private:
    juce::Image::BitmapData pixels;
    juce::AffineTransform toPixels;
};

// The transform a software-rendered juce::Graphics made for an image holds
// after addTransform (scale (s)) and then addTransform (translation (offset)):
// the renderer keeps a translation by less than 1/32 of a pixel to the right
// and down as none at all.
juce::AffineTransform rendererTransformFor (float scale, juce::Point<float> offset);
