// The surface's renderer against the pictures kept under tests/pictures/reference:
// every state within 2 levels per colour channel at every pixel and within 0.1
// level on average.

#include "pictures/ReferencePictures.h"
#include "surface/SurfaceTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace kelvaro::pictures;

// The folder is fixed when the suite is built, through the KELVARO_REFERENCE_PICTURES definition,
// so the test reads the stored pictures wherever it runs from.
const juce::File referenceFolder { KELVARO_REFERENCE_PICTURES };

TEST (ReferencePictures, EveryStateStaysWithinTwoLevelsOfItsPicture)
{
    const auto states = referenceStates();
    // An empty table would let the loop below finish with nothing compared and the test pass.
    ASSERT_FALSE (states.empty());

    for (const auto& state : states)
    {
        const auto file = referenceFolder.getChildFile (fileNameFor (state));
        const auto expected = juce::ImageFileFormat::loadFrom (file);
        // ASSERT stops at the first missing picture rather than comparing the render against an
        // invalid image.
        ASSERT_TRUE (expected.isValid()) << "missing " << file.getFullPathName() << " (make reference-pictures)";

        auto ui = makeSurface (state);
        // A size mismatch comes back with worst 255 and mean 255, so it also fails both limits
        // below, not only sameSize.
        const auto d = compare (kelvaro::test::render (*ui), expected);
        EXPECT_TRUE (d.sameSize) << file.getFileName();
        EXPECT_LE (d.worst, 2) << file.getFileName();
        EXPECT_LE (d.mean, 0.1) << file.getFileName();
    }
}

TEST (ReferencePictures, TheTableCoversEveryLookSizePanelSpeedAndVent)
{
    std::set<int> looks, sizes, panels, speeds, vents, modes;
    for (const auto& s : referenceStates())
    {
        looks.insert ((int) s.look);
        sizes.insert (s.sizeIndex);
        panels.insert (s.panelOpen ? 1 : 0);
        speeds.insert (s.speed);
        // Vent is scaled by ten and rounded so that 0.3 and 1.0 are counted as the integers 3 and
        // 10, without comparing floats for equality.
        vents.insert (juce::roundToInt (s.vent * 10.0f));
        modes.insert (s.mode);
    }
    // Looks are checked only by count: six distinct values, one per enumerator.
    EXPECT_EQ (looks.size(), 6u);
    EXPECT_EQ (sizes, (std::set<int> { 0, 1 }));
    EXPECT_EQ (panels, (std::set<int> { 0, 1 }));
    EXPECT_EQ (speeds, (std::set<int> { 0, 60, 85, 99, 130, 149 }));
    EXPECT_EQ (vents, (std::set<int> { 3, 10 }));
    EXPECT_EQ (modes, (std::set<int> { 0, 1, 2, 3 }));
}
} // namespace
