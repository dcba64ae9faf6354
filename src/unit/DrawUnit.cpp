// The air-conditioning unit: picks the look for the current state.

#include "surface/KelvUI.h"
#include "unit/UnitLayout.h"
#include "unit/PaintPrimitives.h"

void KelvUI::drawUnit (juce::Graphics& g, juce::Rectangle<float> unit, float dangerAmount, float speedFraction,
                       UnitLayers layers)
{
    // The look depends on power, danger, theme and mode, and the layout is made for that look, so
    // controls may sit elsewhere in each look.
    const auto look = chooseUnitLook (enabled, dangerMode, retroTheme, mode);
    const auto l = layoutUnit (unit, look);

    // Every look places these where the layout puts them.
    fanRect = l.display;
    // These rectangles are refreshed from the layout on every paint.
    panelButtonRect = l.key;
    modeRects = l.modeButtons;

    // Every look gets the same layout and layers; only danger, retro and standard take
    // dangerAmount.
    switch (look)
    {
        case UnitLook::off:      drawOffLook (g, unit, l, layers); break;
        case UnitLook::danger:   drawDangerLook (g, unit, l, dangerAmount, speedFraction, layers); break;
        case UnitLook::retro:    drawRetroLook (g, unit, l, dangerAmount, speedFraction, layers); break;
        case UnitLook::spark:    drawSparkLook (g, unit, l, speedFraction, layers); break;
        case UnitLook::standard: drawStandardLook (g, unit, l, dangerAmount, speedFraction, layers); break;
    }
}

void KelvUI::drawLampsAndFaders (juce::Graphics& g, const UnitLayout& l)
{
    drawPowerLamp (g, l.powerLampCell, enabled, vent);
    drawSparkLamp (g, l.sparkLampCell, mode == kelvaro::rules::spark);

    drawDuctFader (g, l.ductStrip);
    drawVentFader (g, l.ventStrip);

    // Recorded here, so any look that draws its lamps and faders also sets louvreRect.
    louvreRect = l.louvreArea;
}
