// Placeholders until the faders and the panel are drawn.

#include "surface/KelvUI.h"

// Each body is empty. These members draw nothing and leave drawFader's region and the published
// rectangles untouched.
void KelvUI::drawDuctFader (juce::Graphics&, juce::Rectangle<float>) {}
void KelvUI::drawVentFader (juce::Graphics&, juce::Rectangle<float>) {}
void KelvUI::drawFader (juce::Graphics&, juce::Rectangle<float>, float, juce::Colour, const juce::String&,
                        juce::Rectangle<float>&, const juce::String&) {}
void KelvUI::drawPanel (juce::Graphics&, juce::Rectangle<float>) {}
void KelvUI::drawPanelColumn (juce::Graphics&, juce::Rectangle<float>, juce::Colour) {}
void KelvUI::drawResponseCurve (juce::Graphics&, juce::Rectangle<float>, juce::Colour) {}
