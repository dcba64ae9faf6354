/*
 * Builds the about text and draws it as a modal-looking card: the overlay covers its parent, dims
 * all of it, and paints a fixed 280 by 240 card centred in its bounds. getCardArea is the single
 * source of the card's position, and both getTextArea and resized place the text and the "OK"
 * button relative to it. The button's click hands control to the owner's close action, which may
 * destroy the overlay.
 */
#include "editor/AboutOverlay.h"
#include "editor/MenuPalette.h"

namespace
{
constexpr juce::uint32 dimming = 0x99000000;
constexpr float cardOutlineAlpha = 0.25f;

constexpr float cardCorner = 8.0f;
constexpr float textFontHeight = 14.0f;
constexpr int maxTextLines = 14;
} // namespace

juce::String kelvaro::about::text()
{
    // The empty entry becomes the blank line, and joinIntoString puts separators only between
    // entries, so the trailing pair is added separately.
    return juce::StringArray { productName, juce::String ("Version ") + version, "", maker, webAddress }
               .joinIntoString ("\n")
           + "\n\n";
}

Kelvaro2AudioProcessorEditor::AboutOverlay::AboutOverlay (const juce::String& aboutText, std::function<void()> closeAction)
    : text (aboutText), onClose (std::move (closeAction))
{
    // Children are included so the button still gets clicks while the overlay swallows everything
    // else.
    setInterceptsMouseClicks (true, true);
    okButton.setButtonText ("OK");
    // onClose may delete this overlay, button included: nothing runs after it.
    okButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    okButton.setColour (juce::TextButton::buttonColourId, juce::Colour (menuPalette.ground));
    okButton.setColour (juce::TextButton::textColourOffId, juce::Colour (menuPalette.text));
    addAndMakeVisible (okButton);
}

juce::Rectangle<float> Kelvaro2AudioProcessorEditor::AboutOverlay::getCardArea() const
{
    const auto b = getLocalBounds().toFloat();
    // Centred in the overlay: in a 560 by 420 window the card starts at (140, 90).
    return { b.getX() + (b.getWidth() - cardWidth) * 0.5f, b.getY() + (b.getHeight() - cardHeight) * 0.5f,
             cardWidth, cardHeight };
}

juce::Rectangle<int> Kelvaro2AudioProcessorEditor::AboutOverlay::getTextArea() const
{
    // The card less 12 above and below, and the 44-pixel button band plus 8.
    const auto card = getCardArea();
    // The width 248 is the card's 280 less 16 on each side.
    return { juce::roundToInt (card.getX() + 16.0f), juce::roundToInt (card.getY() + 12.0f), 248, 164 };
}

void Kelvaro2AudioProcessorEditor::AboutOverlay::resized()
{
    const auto card = getCardArea();
    // The button is 80 + 120 + 80 = 280 wide in total, so it is centred on the card. It sits 8
    // pixels above the card's bottom edge.
    okButton.setBounds (juce::roundToInt (card.getX() + 80.0f), juce::roundToInt (card.getY() + 204.0f), 120, 28);
}

void Kelvaro2AudioProcessorEditor::AboutOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (dimming));

    const auto card = getCardArea();
    g.setColour (juce::Colour (menuPalette.ground));
    g.fillRoundedRectangle (card, cardCorner);
    g.setColour (juce::Colour (menuPalette.accent).withAlpha (cardOutlineAlpha));
    g.drawRoundedRectangle (card, cardCorner, 1.0f);

    g.setColour (juce::Colour (menuPalette.text));
    g.setFont (juce::FontOptions (textFontHeight));
    // Up to 14 lines. Each line may be squeezed to 90% width before it is cut.
    g.drawFittedText (text, getTextArea(), juce::Justification::centred, maxTextLines, 0.9f);
}
