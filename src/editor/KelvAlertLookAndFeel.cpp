/*
 * Restyles alert windows and text buttons in one palette. The constructor maps the alert window,
 * text editor and caret colour ids to the background, text and accent colours. The font overrides
 * make every alert and button font monospaced. drawAlertBox and the two button drawers paint with
 * the accent at fixed alphas instead of the framework's colours. The editor sets this look on its
 * "Save Preset" dialog, so the dialog's name field and buttons follow it too.
 */
#include "editor/KelvAlertLookAndFeel.h"

namespace
{
constexpr float outlineAlpha = 0.12f;
constexpr float buttonDownAlpha = 0.4f;
constexpr float buttonOverAlpha = 0.22f;
constexpr float buttonRestAlpha = 0.12f;
constexpr float buttonOutlineAlpha = 0.35f;
constexpr float enabledTextAlpha = 0.95f;
constexpr float disabledTextAlpha = 0.5f;

// The name field and its label sit inside the dialog, so they take its palette too.
constexpr juce::uint32 fieldBackground = 0xff1a1e24;
constexpr float fieldOutlineAlpha = 0.4f;
constexpr float selectionAlpha = 0.3f;

// A component's bounds moved 1 pixel right and down and 2 smaller, so a thin
// outline stays inside.
juce::Rectangle<float> insetFrame (const juce::Component& c)
{
    // For a 100 by 30 button this gives (1, 1, 98, 28).
    return { 1.0f, 1.0f, (float) c.getWidth() - 2.0f, (float) c.getHeight() - 2.0f };
}

juce::Font mono (float height, int style)
{
    // The face is the platform's default monospaced one, at the given height and style.
    return juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), height, style);
}
} // namespace

KelvAlertLookAndFeel::KelvAlertLookAndFeel()
{
    setColour (juce::AlertWindow::backgroundColourId, background);
    setColour (juce::AlertWindow::textColourId, text);
    setColour (juce::AlertWindow::outlineColourId, accent.withAlpha (outlineAlpha));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (fieldBackground));
    setColour (juce::TextEditor::textColourId, text);
    setColour (juce::TextEditor::highlightColourId, accent.withAlpha (selectionAlpha));
    setColour (juce::TextEditor::highlightedTextColourId, text);
    setColour (juce::TextEditor::outlineColourId, accent.withAlpha (fieldOutlineAlpha));
    setColour (juce::TextEditor::focusedOutlineColourId, accent);
    setColour (juce::CaretComponent::caretColourId, accent);
}

// Titles are 16 bold. Message and body text are 12 plain.
juce::Font KelvAlertLookAndFeel::getAlertWindowTitleFont() { return mono (16.0f, juce::Font::bold); }
juce::Font KelvAlertLookAndFeel::getAlertWindowMessageFont() { return mono (12.0f, juce::Font::plain); }
juce::Font KelvAlertLookAndFeel::getAlertWindowFont() { return mono (12.0f, juce::Font::plain); }
// The height argument is ignored: every button uses 12 bold.
juce::Font KelvAlertLookAndFeel::getTextButtonFont (juce::TextButton&, int) { return mono (12.0f, juce::Font::bold); }

void KelvAlertLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                         const juce::Rectangle<int>& textArea, juce::TextLayout& layout)
{
    g.fillAll (background);
    g.setColour (accent.withAlpha (outlineAlpha));
    // A 0.8-pixel outline with 6-pixel corners, kept inside the window by insetFrame.
    g.drawRoundedRectangle (insetFrame (alert), 6.0f, 0.8f);

    // The layout's runs carry AlertWindow::textColourId, which this look sets to the text colour.
    g.setColour (text);
    layout.draw (g, textArea.toFloat());
}

// The supplied backgroundColour is ignored, so a button's own colour ids do not change how it is
// drawn here.
void KelvAlertLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool isMouseOverButton, bool isButtonDown)
{
    const auto bounds = insetFrame (button);
    // Pressed takes priority over hover, which takes priority over rest: fill alpha 0.4, 0.22 or
    // 0.12.
    const float fill = isButtonDown ? buttonDownAlpha : (isMouseOverButton ? buttonOverAlpha : buttonRestAlpha);
    g.setColour (accent.withAlpha (fill));
    g.fillRoundedRectangle (bounds, 5.0f);
    g.setColour (accent.withAlpha (buttonOutlineAlpha));
    g.drawRoundedRectangle (bounds, 5.0f, 0.7f);
}

void KelvAlertLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));
    // A disabled button's label drops to half opacity.
    g.setColour (text.withAlpha (button.isEnabled() ? enabledTextAlpha : disabledTextAlpha));
    // Labels too long for the button end in an ellipsis instead of wrapping.
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}
