#pragma once

#include "surface/KelvUI.h"

#include <cstring>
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

// A hand-made set of regions shaped like the Small window's, for the tests of
// presses and hovers: the display window holds the panel key and, when open,
// the panel's strip, curve and controls; the mode buttons, lamps and faders
// sit below it.
inline void publishTestRegions (KelvUI& ui)
{
    ui.titleHitRect = { 20, 8, 9, 16 };
    ui.themeRects = { juce::Rectangle<float> { 400, 8, 30, 14 }, { 440, 8, 30, 14 }, { 480, 8, 30, 14 } };
    ui.sizeRect = { 500, 400, 40, 12 };
    ui.fanRect = { 60, 60, 440, 100 };
    ui.panelButtonRect = { 68, 68, 40, 80 };
    ui.modeRects = { juce::Rectangle<float> { 80, 200, 100, 18 }, { 181, 200, 100, 18 }, { 282, 200, 100, 18 } };
    ui.powerLampRect = { 390, 200, 40, 18 };
    ui.sparkRect = { 430, 200, 40, 18 };
    ui.ductRect = { 60, 230, 28, 120 };
    ui.ventRect = { 470, 230, 28, 120 };
    ui.louvreRect = { 110, 270, 340, 50 };
    ui.stripRect = { 120, 130, 200, 12 };
    ui.curveRect = { 120, 145, 200, 12 };
    ui.tooltipsRect = { 340, 70, 60, 12 };
    ui.presetRect = { 340, 90, 120, 20 };
    ui.aboutRect = { 340, 120, 60, 14 };
}

// Paints a component into an image of its own size; also publishes the
// surface's regions.
inline juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

// Whether two pictures are the same size and the same bytes.
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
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
