/*
 * Declares the popup menu look as a LookAndFeel_V4 subclass that overrides only the menu
 * background, item, item-with-options, section header and font calls. The four colours are const
 * members copied from menuPalette when the object is built, and public so callers can read them.
 * The separator and tick helpers are private because only the item drawing calls them.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/MenuPalette.h"

// The preset menu's look: green monospaced text on a near-black ground with a
// faint outline. Only the menu drawing is overridden; everything else is the
// framework's.
class KelvPopupLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // There is nothing to set up: the colours come from the member initialisers.
    KelvPopupLookAndFeel() = default;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    // This is the entry point for item drawing. It forwards to the flat overload above.
    void drawPopupMenuItemWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item&, const juce::PopupMenu::Options&) override;

    void drawPopupMenuSectionHeaderWithOptions (juce::Graphics&, const juce::Rectangle<int>& area,
                                                const juce::String& sectionName,
                                                const juce::PopupMenu::Options&) override;

    juce::Font getPopupMenuFont() override;

    // Being const, these fix the palette for the object's lifetime, and the object cannot be
    // assigned.
    const juce::Colour menuBackground { menuPalette.ground };
    const juce::Colour menuText { menuPalette.text };
    const juce::Colour menuHighlight { menuPalette.highlight };
    const juce::Colour menuAccent { menuPalette.accent };

private:
    void drawSeparator (juce::Graphics&, juce::Rectangle<int> area);
    void drawTick (juce::Graphics&, juce::Rectangle<int> iconColumn);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelvPopupLookAndFeel)
};
