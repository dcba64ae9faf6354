#include "surface/StillLayer.h"

juce::Image& StillLayerCache::redrawFor (const StillLayerKey& key)
{
    const int w = juce::roundToInt ((float) key.width * key.scale);
    const int h = juce::roundToInt ((float) key.height * key.scale);
    // The layer starts with an opaque fill, so it needs no alpha; without
    // one it goes onto a window's RGB image as a plain copy.
    if (! picture.isValid() || picture.getWidth() != w || picture.getHeight() != h)
        picture = juce::Image (juce::Image::RGB, std::max (w, 1), std::max (h, 1), false);

    drawnFor = key;
    ++redraws;
    return picture;
}

void StillLayerCache::drawOnto (juce::Graphics& g) const
{
    // At scale 1 a plain copy; otherwise the inverse scale meets the
    // context's own, leaving a copy at the device's resolution.
    if (juce::exactlyEqual (drawnFor.scale, 1.0f))
        g.drawImageAt (picture, 0, 0);
    else
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / drawnFor.scale));
}

size_t StillLayerCache::bytesHeld() const noexcept
{
    return picture.isValid() ? (size_t) picture.getWidth() * (size_t) picture.getHeight() * 3 : 0;
}
