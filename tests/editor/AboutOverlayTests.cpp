/*
 * Tests the About card by opening it the way the surface's About action does and checking it
 * through the editor. A fixture opens a fresh editor for each test and destroys it before the base
 * teardown runs. The tests cover the card's placement and rendered pixels, that it takes clicks
 * meant for the surface's regions, that reopening replaces the open card, that OK closes it, and
 * that destroying the window takes the card with it.
 */
#include "editor/AboutOverlay.h"
#include "editor/EditorTestSupport.h"
#include "surface/SurfaceTestSupport.h"

namespace
{
using Overlay = Kelvaro2AudioProcessorEditor::AboutOverlay;

class AboutCard : public kelvaro::test::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor = openEditor();
    }

    void TearDown() override
    {
        editor.reset();
        EditorFixture::TearDown();
    }

    // Opens the card through the surface's onAbout and then asks the editor for it, so each call
    // follows the same path as the real action.
    Overlay* open()
    {
        editor->getSurface().onAbout();
        return editor->getAboutOverlay();
    }

    // Counts overlay children by dynamic type, so a replaced card that lingered would make the
    // count wrong.
    int overlaysInEditor() const
    {
        int n = 0;
        for (auto* child : editor->getChildren())
            n += dynamic_cast<Overlay*> (child) != nullptr ? 1 : 0;
        return n;
    }

    std::unique_ptr<Kelvaro2AudioProcessorEditor> editor;
};
} // namespace

TEST_F (AboutCard, SitsInTheMiddleOfTheSmallWindowAboveTheSurface)
{
    auto* overlay = open();
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->getParentComponent(), editor.get());
    EXPECT_EQ (editor->getChildren().getLast(), overlay);
    EXPECT_TRUE (overlay->isVisible());
    EXPECT_EQ (overlay->getBounds(), editor->getLocalBounds());
    // The 280 by 240 card is centred in a 560 by 420 window, 140 and 90 px in from the edges. The
    // text sits 16 px in and 12 px down inside the card, and the 120 px button is centred at x =
    // 280.
    EXPECT_EQ (overlay->getCardArea(), juce::Rectangle<float> (140.0f, 90.0f, 280.0f, 240.0f));
    EXPECT_EQ (overlay->getTextArea(), juce::Rectangle<int> (156, 102, 248, 164));
    EXPECT_EQ (overlay->getOkButton().getBounds(), juce::Rectangle<int> (220, 294, 120, 28));
    EXPECT_EQ (overlay->getOkButton().getButtonText(), "OK");
    EXPECT_EQ (overlay->getText(), "Kelvaro\nVersion 1.1.0\n\nVellmoor\nhttps://vellmoor.com\n\n");

    const auto image = kelvaro::test::render (*overlay);
    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), 0x99000000u);        // the dimmed window
    EXPECT_EQ (image.getPixelAt (150, 320).getARGB(), 0xff0a0e14u);    // the card beside the button

    // It follows the window to the Large size.
    editor->setWindowSize (1);
    EXPECT_EQ (overlay->getBounds(), editor->getLocalBounds());
    // A centre of (350, 262.5) is the middle of a 700 by 525 window.
    EXPECT_EQ (overlay->getCardArea().getCentre(), juce::Point<float> (350.0f, 262.5f));
}

TEST_F (AboutCard, TakesEveryClickMeantForTheSurface)
{
    // Rendering first gives the surface's hit regions their real rectangles; without it they would
    // not have their painted positions.
    kelvaro::test::render (*editor); // publishes the surface's regions
    editor->setVisible (true);        // hit-testing skips hidden components; no window is made
    auto* overlay = open();
    const auto& s = editor->getSurface();
    for (const auto& region : { s.sizeRect, s.fanRect, s.powerLampRect, s.titleHitRect, s.unitRect })
    {
        // The point must land on the card or on one of its children, such as the OK button, and
        // never on the surface.
        auto* hit = editor->getComponentAt (region.getCentre().roundToInt());
        EXPECT_TRUE (hit == overlay || overlay->isParentOf (hit)) << region.toString();
    }
}

TEST_F (AboutCard, OpeningTwiceLeavesOneAndOkClosesIt)
{
    editor->getSurface().panelOpen = true;
    juce::Component::SafePointer<Overlay> first (open());
    auto* second = open();
    // The second open destroys the first card, so the SafePointer to it goes null.
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_EQ (overlaysInEditor(), 1);
    // Two children: the surface plus the single card.
    EXPECT_EQ (editor->getNumChildComponents(), 2);

    juce::Component::SafePointer<Overlay> closing (second);
    // Calls the OK button's click handler directly; the SafePointer then shows that the card
    // itself was destroyed.
    second->getOkButton().onClick();
    EXPECT_EQ (closing.getComponent(), nullptr);
    EXPECT_EQ (editor->getAboutOverlay(), nullptr);
    EXPECT_EQ (editor->getNumChildComponents(), 1);
    // Opening and closing the card leaves the surface's panel state as it was.
    EXPECT_TRUE (editor->getSurface().panelOpen);

    // Closing again, or an overlay without a close action, is harmless.
    editor->closeAboutOverlay();
    // A card built with a null close action must do nothing when OK is clicked.
    Overlay lone ("text", nullptr);
    lone.getOkButton().onClick();
}

TEST_F (AboutCard, ClosingTheWindowWithTheCardOpenDestroysIt)
{
    juce::Component::SafePointer<Overlay> overlay (open());
    ASSERT_NE (overlay, nullptr);
    // Destroying the editor takes the card with it as a child; a new editor starts without one.
    editor.reset();
    EXPECT_EQ (overlay.getComponent(), nullptr);

    // The next window opens without it.
    editor = openEditor();
    EXPECT_EQ (editor->getAboutOverlay(), nullptr);
    EXPECT_EQ (overlaysInEditor(), 0);
}
