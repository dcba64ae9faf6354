#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // Tests draw into images and need no window. Left unset, DISPLAY makes
    // JUCE try ":0.0", i.e. whatever X server holds display 0 at the moment;
    // the process then dies when that server goes. No X server answers a
    // name without a display number, so JUCE (both copies, where a test hosts
    // the plug-in) runs headless. A test that wants a display starts its own
    // and names it (tests/host/TortureSupport.h).
    setenv ("DISPLAY", "no-display", 1);

    // Fonts, the message manager and images need JUCE initialised, even headless.
    juce::ScopedJuceInitialiser_GUI juceInit;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
