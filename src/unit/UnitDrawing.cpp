// The air-conditioning unit: picks the look for the current state.

#include "surface/KelvUI.h"
#include "unit/UnitLayout.h"
#include "unit/UnitPainting.h"

// Exactly one look paints per call. Only the off look receives neither dangerAmount nor
// speedFraction, and SPARK receives only speedFraction.
void KelvUI::drawUnit (juce::Graphics& g, juce::Rectangle<float> unit, float dangerAmount, float speedFraction)
{
    switch (chooseUnitLook (enabled, dangerMode, retroTheme, mode))
    {
        case UnitLook::off:      drawOffLook (g, unit); break;
        case UnitLook::danger:   drawDangerLook (g, unit, dangerAmount, speedFraction); break;
        case UnitLook::retro:    drawRetroLook (g, unit, dangerAmount, speedFraction); break;
        case UnitLook::spark:    drawSparkLook (g, unit, speedFraction); break;
        case UnitLook::standard: drawStandardLook (g, unit, dangerAmount, speedFraction); break;
    }
}

// Besides drawing, this stores the layout's louvre area in louvreRect, so the stored rectangle
// follows whatever layout was last painted.
void KelvUI::drawLampsAndFaders (juce::Graphics& g, const UnitLayout& l)
{
    drawPowerLamp (g, l.powerLampCell, enabled, vent);
    drawSparkLamp (g, l.sparkLampCell, mode == sparkMode);

    drawDuctFader (g, l.ductStrip);
    drawVentFader (g, l.ventStrip);

    louvreRect = l.louvreArea;
}
