#pragma once

#include "surface/KelvUI.h"

#include <memory>

namespace kelvaro::test
{
// A surface whose clock, particles and animation the test controls: the
// 60 Hz timer is off, the millisecond counter reads `now`.
struct ControlledSurface
{
    juce::uint32 now = 0;
    std::unique_ptr<KelvUI> ui;

    explicit ControlledSurface (int width = 560, int height = 420, juce::int64 seed = 1234)
    {
        SurfaceSources sources;
        sources.millisecondCounter = [this] { return now; };
        sources.particleSeed = seed;
        sources.runAnimationTimer = false;
        ui = std::make_unique<KelvUI> (std::move (sources));
        ui->setSize (width, height);
    }

    // The clock lambda points at this object.
    ControlledSurface (const ControlledSurface&) = delete;
    ControlledSurface& operator= (const ControlledSurface&) = delete;

    KelvUI& operator*() { return *ui; }
    KelvUI* operator->() { return ui.get(); }
};

// Paints a component into an image of its own size; also publishes the
// surface's regions.
inline juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

// A plain mouse event at a position in the component's own coordinates.
inline juce::MouseEvent mouseEventAt (juce::Component& c, juce::Point<float> position,
                                      juce::ModifierKeys modifiers = {})
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, now, position, now, 1, false };
}
} // namespace kelvaro::test
