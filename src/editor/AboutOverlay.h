#pragma once

#include "editor/Kelvaro2AudioProcessorEditor.h"

#include <functional>

namespace kelvaro::about
{
inline constexpr const char* productName = "Kelvaro";
inline constexpr const char* version = "1.1.0";
inline constexpr const char* maker = "Vellmoor";
inline constexpr const char* webAddress = "https://vellmoor.com";

// Name, version, a blank line, maker and web address joined by line feeds,
// followed by two more.
juce::String text();
} // namespace kelvaro::about

// The about card: dims the whole window, shows the text on a small dark card
// and closes through "OK". It takes every click meant for the surface below.
class Kelvaro2AudioProcessorEditor::AboutOverlay : public juce::Component
{
public:
    static constexpr float cardWidth = 280.0f, cardHeight = 240.0f;

    // onClose runs when "OK" is clicked; it may destroy this overlay.
    AboutOverlay (const juce::String& text, std::function<void()> onClose);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Rectangle<float> getCardArea() const;
    juce::Rectangle<int> getTextArea() const;
    const juce::String& getText() const noexcept { return text; }
    juce::TextButton& getOkButton() noexcept { return okButton; }

private:
    juce::TextButton okButton;
    juce::String text;
    std::function<void()> onClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
