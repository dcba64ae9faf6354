#include "surface/StillLayer.h"

juce::Image& windowPicture (juce::Image& picture, int width, int height, float scale)
{
    const int w = std::max (juce::roundToInt ((float) width * scale), 1);
    const int h = std::max (juce::roundToInt ((float) height * scale), 1);
    if (! picture.isValid() || picture.getWidth() != w || picture.getHeight() != h)
        // In memory whatever the platform's native images are, so that the
        // software renderer's fills (and their faster versions) draw it.
        picture = juce::Image (juce::Image::RGB, w, h, false, juce::SoftwareImageType());
    return picture;
}

size_t windowPictureBytes (const juce::Image& picture) noexcept
{
    return picture.isValid() ? (size_t) picture.getWidth() * (size_t) picture.getHeight() * 3 : 0;
}

void drawWindowPicture (juce::Graphics& g, const juce::Image& picture, float scale)
{
    // At scale 1 a plain copy; otherwise the inverse scale meets the
    // context's own, leaving a copy at the device's resolution.
    if (juce::exactlyEqual (scale, 1.0f))
        g.drawImageAt (picture, 0, 0);
    else
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / scale));
}

juce::Image& StillLayerCache::redrawFor (const StillLayerKey& key)
{
    drawnFor = key;
    ++redraws;
    return windowPicture (picture, key.width, key.height, key.scale);
}

void StillLayerCache::drawOnto (juce::Graphics& g) const
{
    drawWindowPicture (g, picture, drawnFor.scale);
}

size_t StillLayerCache::bytesHeld() const noexcept
{
    return windowPictureBytes (picture);
}
