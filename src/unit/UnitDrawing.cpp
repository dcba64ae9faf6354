// The air-conditioning unit. For now only its outline; the looks, lamps,
// readout, louvres, plume and faders draw here and publish their regions.

#include "surface/KelvUI.h"
#include "surface/SurfaceLook.h"

namespace
{
// Indexed by SurfaceLook: danger, spark, retro, dark, light.
constexpr juce::uint32 outlineColours[] = { 0xff802020, 0xff55502e, 0xff6b5b4a, 0xff404858, 0xffa0a8b0 };
constexpr float outlineCorner = 10.0f, outlineThickness = 1.0f;

void drawUnitOutline (juce::Graphics& g, juce::Rectangle<float> unit, SurfaceLook look)
{
    g.setColour (juce::Colour (outlineColours[(size_t) look]));
    g.drawRoundedRectangle (unit.reduced (0.5f), outlineCorner, outlineThickness);
}
} // namespace

void KelvUI::drawUnit (juce::Graphics& g, juce::Rectangle<float> unit, float /*dangerAmount*/, float /*speedFraction*/)
{
    drawUnitOutline (g, unit, chooseSurfaceLook (dangerMode, mode, retroTheme, darkTheme));
}
