/*
 * Renders the popup menu look and feel into images and checks its font, its background with
 * outline, and how one menu item draws as a separator, highlighted, disabled or ticked. DrawnItem
 * fills a fresh 200 by 26 image with menuBackground and then draws one item, so any pixel
 * differing from that colour was drawn by the item. markedIn counts such pixels inside a
 * rectangle.
 */
#include "editor/KelvPopupLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// Item size shared by DrawnItem and by the rectangles the tests inspect.
constexpr int width = 200, height = 26;

// One menu item drawn on the menu's ground.
struct DrawnItem
{
    KelvPopupLookAndFeel look;
    juce::Image image { juce::Image::ARGB, width, height, true };

    DrawnItem (bool separator, bool active, bool highlighted, bool ticked, juce::Rectangle<int> area = { width, height })
    {
        // The Graphics object ends with the constructor, so drawing is finished before any pixel
        // is read.
        juce::Graphics g (image);
        g.fillAll (look.menuBackground);
        look.drawPopupMenuItem (g, area, separator, active, highlighted, ticked, false, "Preset", {}, nullptr, nullptr);
    }

    // This is an exact colour match, so antialiased edges count as marked.
    bool isGround (int x, int y) const { return image.getPixelAt (x, y) == look.menuBackground; }

    int markedIn (juce::Rectangle<int> r) const
    {
        int n = 0;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                n += isGround (x, y) ? 0 : 1;
        return n;
    }
};
} // namespace

TEST (PopupLook, MonospacedFontsAndFramedGround)
{
    KelvPopupLookAndFeel look;
    const auto font = look.getPopupMenuFont();
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
    EXPECT_FLOAT_EQ (font.getHeight(), 11.0f);

    juce::Image image (juce::Image::ARGB, 100, 60, true);
    {
        // Scoped so the background is complete before the pixels are read.
        juce::Graphics g (image);
        look.drawPopupMenuBackground (g, 100, 60);
    }
    EXPECT_EQ (image.getPixelAt (50, 30), look.menuBackground);
    EXPECT_NE (image.getPixelAt (1, 30), look.menuBackground); // the faint outline
    // The outline is lighter in green than the ground it frames.
    EXPECT_GT (image.getPixelAt (1, 30).getGreen(), look.menuBackground.getGreen());
}

TEST (PopupLook, SeparatorIsTwoPixelsHighAndEightShortOfEachSide)
{
    const DrawnItem item (true, true, false, false);
    // Every marked pixel of the item lies in one strip 184 wide and 2 high at y 12: 200 less 8 on
    // each side gives 184.
    EXPECT_EQ (item.markedIn ({ 0, 0, width, height }), 184 * 2);
    EXPECT_EQ (item.markedIn ({ 8, 12, 184, 2 }), 184 * 2);
}

TEST (PopupLook, OnlyAnActiveItemUnderTheMouseGetsTheBar)
{
    const DrawnItem highlighted (false, true, true, false), disabled (false, false, true, false),
        plain (false, true, false, false);
    // Pixel (2, 2) is covered only when the item is both active and highlighted.
    EXPECT_FALSE (highlighted.isGround (2, 2));
    EXPECT_TRUE (disabled.isGround (2, 2));
    EXPECT_TRUE (plain.isGround (2, 2));

    // Dimmed text: the disabled item's brightest green is well below the plain one's.
    const auto brightest = [] (const DrawnItem& d)
    {
        juce::uint8 most = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                most = std::max (most, d.image.getPixelAt (x, y).getGreen());
        return most;
    };
    // 0.6 of the plain item's brightest green is the margin allowed for dimmed text.
    EXPECT_LT (brightest (disabled), brightest (plain) * 0.6);
}

TEST (PopupLook, TheTickSitsInTheLeftColumn)
{
    // Inset 8 + 1, icon column int (11 * 1.1) = 12 wide; the text starts after it.
    const juce::Rectangle<int> column (9, 1, 12, height - 2);
    // A ticked item marks more than 10 pixels in the column, and an unticked one marks none.
    EXPECT_GT (DrawnItem (false, true, false, true).markedIn (column), 10);
    EXPECT_EQ (DrawnItem (false, true, false, false).markedIn (column), 0);
}
