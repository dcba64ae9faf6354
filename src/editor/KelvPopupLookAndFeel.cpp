/*
 * Draws the preset popup menu's background, separators, items, ticks and section headers. It uses
 * the palette colours at fixed alphas and one small monospaced font. Item drawing arrives through
 * drawPopupMenuItemWithOptions, which unpacks a PopupMenu::Item and forwards to drawPopupMenuItem.
 * That in turn hands separators and ticks to private helpers. Submenu arrows, shortcut text, icons
 * and per-item colours are not drawn.
 */
#include "editor/KelvPopupLookAndFeel.h"

namespace
{
// Alphas of the palette's uses.
constexpr float outlineAlpha = 0.12f;
constexpr float separatorAlpha = 0.22f;
constexpr float highlightAlpha = 0.18f;
constexpr float activeTextAlpha = 0.88f;
constexpr float inactiveTextAlpha = 0.4f;
constexpr float headerAlpha = 0.5f;

constexpr float itemFontHeight = 11.0f;
constexpr float headerFontHeight = 10.0f;
} // namespace

juce::Font KelvPopupLookAndFeel::getPopupMenuFont()
{
    // The section header reuses this font at 10 pixels, so both share one face.
    return juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), itemFontHeight, juce::Font::plain);
}

void KelvPopupLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (menuBackground);
    g.setColour (menuAccent.withAlpha (outlineAlpha));
    // Inset by 1 pixel so the 0.8-pixel outline stays inside the menu window.
    g.drawRoundedRectangle (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f, 6.0f, 0.8f);
}

void KelvPopupLookAndFeel::drawSeparator (juce::Graphics& g, juce::Rectangle<int> area)
{
    const int h = std::max (area.getHeight(), 0);
    // Places the 2-pixel line about the middle: for a height of 10, s is 4 and the line covers
    // rows 4 to 5.
    const int s = std::min (h / 2 - 1, h);
    g.setColour (menuAccent.withAlpha (separatorAlpha));
    // Inset 8 pixels at each side. The width is clamped so a narrow row draws nothing rather than
    // a negative rectangle.
    g.fillRect (area.getX() + 8, area.getY() + s, std::max (area.getWidth() - 16, 0), std::min (2, h - s));
}

void KelvPopupLookAndFeel::drawTick (juce::Graphics& g, juce::Rectangle<int> iconColumn)
{
    auto box = iconColumn.toFloat();
    // A fifth of the column is trimmed from each side: a 12-pixel column leaves a 7.2-pixel box.
    const float side = box.getWidth() / 5.0f;
    box = box.withTrimmedLeft (side).withTrimmedRight (side);
    g.setColour (menuText);
    const auto tick = getTickShape (1.0f);
    // The tick is scaled to fit the box with its proportions kept.
    g.fillPath (tick, tick.getTransformToScaleToFit (box, true));
}

void KelvPopupLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                              bool isActive, bool isHighlighted, bool isTicked, bool /*hasSubMenu*/,
                                              const juce::String& text, const juce::String& /*shortcutKeyText*/,
                                              const juce::Drawable* /*icon*/, const juce::Colour* /*textColour*/)
{
    if (isSeparator)
    {
        drawSeparator (g, area);
        return;
    }

    juce::Rectangle<int> r (area.getX() + 1, area.getY() + 1, std::max (area.getWidth() - 2, 0),
                            std::max (area.getHeight() - 2, 0));

    // Only an active item gets the highlight band. A disabled item under the mouse looks
    // unhighlighted.
    if (isHighlighted && isActive)
    {
        g.setColour (menuHighlight.withAlpha (highlightAlpha));
        g.fillRect (r);
        g.setColour (menuText);
    }
    else
    {
        // withMultipliedAlpha scales the accent's own alpha: 0.88 for active items and 0.4 for
        // inactive ones.
        g.setColour (menuAccent.withMultipliedAlpha (isActive ? activeTextAlpha : inactiveTextAlpha));
    }

    // The inset is a twentieth of the width, capped at 8: 100 pixels gives 5, and 200 gives 8.
    const int inset = std::min (area.getWidth() / 20, 8);
    r = r.withX (r.getX() + inset).withWidth (std::max (r.getWidth() - 2 * inset, 0));

    auto font = getPopupMenuFont();
    // The font shrinks to fit short rows: a 12-pixel row allows about 9.2, so the 11-pixel font is
    // reduced.
    const float maxFontHeight = (float) r.getHeight() / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font);

    // The tick column is 1.1 times the font height, truncated: an 11-pixel font gives 12. Unticked
    // items keep the column empty so their text lines up.
    const int iconWidth = std::min (r.getWidth(), (int) (font.getHeight() * 1.1f));
    const auto textArea = r.withTrimmedLeft (iconWidth);

    // The tick's colour also carries the ticked item's text.
    if (isTicked)
        drawTick (g, r.withWidth (iconWidth));

    // Text is a single line, left-aligned, with 4 pixels kept free at the right.
    g.drawFittedText (text, textArea.getX(), r.getY(), textArea.getWidth() - std::min (textArea.getWidth(), 4),
                      r.getHeight(), juce::Justification::centredLeft, 1);
}

void KelvPopupLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                         bool isHighlighted, const juce::PopupMenu::Item& item,
                                                         const juce::PopupMenu::Options&)
{
    // A default-constructed Colour means no colour was set, so null is passed in that case.
    const auto* colour = item.colour != juce::Colour() ? &item.colour : nullptr;
    // True when a submenu exists and either the item id is 0 or the submenu has items.
    const bool hasSubMenu = item.subMenu != nullptr && (item.itemID == 0 || item.subMenu->getNumItems() > 0);

    drawPopupMenuItem (g, area, item.isSeparator, item.isEnabled, isHighlighted, item.isTicked, hasSubMenu, item.text,
                       item.shortcutKeyDescription, item.image.get(), colour);
}

void KelvPopupLookAndFeel::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                  const juce::String& sectionName,
                                                                  const juce::PopupMenu::Options&)
{
    // Headers are drawn in the accent at half alpha, smaller than the items, inset 8, and end in
    // an ellipsis when too long.
    g.setColour (menuAccent.withAlpha (headerAlpha));
    g.setFont (getPopupMenuFont().withHeight (headerFontHeight));
    g.drawText (sectionName, area.getX() + 8, area.getY(), std::max (area.getWidth() - 16, 0),
                std::max (area.getHeight(), 0), juce::Justification::centredLeft, true);
}
