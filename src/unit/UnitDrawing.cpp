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

// Placeholders until the looks are drawn.
void KelvUI::drawStandardLook (juce::Graphics&, juce::Rectangle<float>, float, float) {}
void KelvUI::drawOffLook (juce::Graphics&, juce::Rectangle<float>) {}
void KelvUI::drawDangerLook (juce::Graphics&, juce::Rectangle<float>, float, float) {}
void KelvUI::drawRetroLook (juce::Graphics&, juce::Rectangle<float>, float, float) {}
void KelvUI::drawSparkLook (juce::Graphics&, juce::Rectangle<float>, float) {}
void KelvUI::drawPowerLamp (juce::Graphics&, juce::Rectangle<float>, bool, float) {}
void KelvUI::drawSparkLamp (juce::Graphics&, juce::Rectangle<float>, bool) {}
void KelvUI::drawSpeedReadout (juce::Graphics&, juce::Rectangle<float>, int, juce::Colour) {}
void KelvUI::drawSegmentDigit (juce::Graphics&, juce::Rectangle<float>, int, juce::Colour, juce::Colour) {}
void KelvUI::drawLouvres (juce::Graphics&, juce::Rectangle<float>) {}
void KelvUI::drawRetroGrille (juce::Graphics&, juce::Rectangle<float>) {}
void KelvUI::drawAirPlume (juce::Graphics&, juce::Rectangle<float>, float, float) {}
