#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/MenuPalette.h"

// The dialog look, in the menu's palette: green monospaced text on a
// near-black window with a faint outline, and flat translucent buttons.
// The "Save Preset" dialog uses it.
class KelvAlertLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KelvAlertLookAndFeel();

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;

    const juce::Colour background { menuPalette.ground };
    const juce::Colour text { menuPalette.text };
    const juce::Colour accent { menuPalette.accent };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelvAlertLookAndFeel)
};
