#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Test processes stay off X whatever DISPLAY they were started with
// (TestMain.cpp): a server they did not start may go away under them at any
// moment. tests/headless/beside-a-live-display.sh starts this test with
// DISPLAY naming a running Xvfb.
TEST (Headless, NoDisplayReachedWhateverTheCallerNamed)
{
    EXPECT_EQ (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
        << "the test process connected to an X server";

    // Components still lay out and paint into images.
    juce::Label label ({}, "headless");
    label.setBounds (0, 0, 80, 20);
    juce::Image image (juce::Image::ARGB, 80, 20, true);
    juce::Graphics g (image);
    label.paintEntireComponent (g, false);
    EXPECT_FALSE (image.getBounds().isEmpty());
}
