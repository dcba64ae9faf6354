/*
 * Tests the editor's two setting files: scale.txt for the window size and tooltips.txt for
 * tooltips, both in the fixture's folder. Each is read when a window opens and rewritten when the
 * user changes it. A missing, malformed or unwritable file leaves the defaults of 560 by 420
 * without tooltips. Windows already open keep what they read, and only windows opened later see a
 * new value. A failed write still changes the open window and leaves the old file in place.
 */
#include "editor/EditorTestSupport.h"

using EditorSettings = kelvaro::test::EditorFixture;

namespace
{
// Every entry of the folder, hidden ones included.
juce::StringArray filesIn (const juce::File& folder)
{
    // Not recursive, so only the folder's own entries are named; sorting them case-sensitively
    // makes the comparison independent of the order the file system returns them in.
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}
} // namespace

TEST_F (EditorSettings, NoFolderMeansSmallWithoutTooltipsAndWritesNothing)
{
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 560);
    EXPECT_EQ (editor->getHeight(), 420);
    EXPECT_EQ (editor->getSurface().getBounds(), editor->getLocalBounds());
    EXPECT_FALSE (editor->areTooltipsEnabled());
    EXPECT_FALSE (editor->getSurface().tooltipsEnabled);
    EXPECT_EQ (editor->getSurface().sizeIndex, 0);
    // Opening with defaults must not create the folder.
    EXPECT_FALSE (folder.exists());
}

TEST_F (EditorSettings, OnlyATrimmedOneSwitchesOn)
{
    // Each text goes into both files. Only a lone 1 after trimming whitespace counts, so " 1 \r\n"
    // is on, while "01", "1 1" and "true" are off.
    const std::pair<const char*, bool> cases[] = {
        { "1", true }, { " 1 \r\n", true }, { "\t1\n", true },
        { "0", false }, { "2", false }, { "true", false }, { "01", false }, { "1 1", false }, { "", false },
    };
    for (const auto& [text, on] : cases)
    {
        writeSetting ("scale.txt", text);
        writeSetting ("tooltips.txt", text);
        auto editor = openEditor();
        EXPECT_EQ (editor->getWidth(), on ? 700 : 560) << '"' << text << '"';
        EXPECT_EQ (editor->getHeight(), on ? 525 : 420) << '"' << text << '"';
        EXPECT_EQ (editor->getSurface().sizeIndex, on ? 1 : 0);
        EXPECT_EQ (editor->areTooltipsEnabled(), on);
        EXPECT_EQ (editor->getSurface().tooltipsEnabled, on);
    }
}

TEST_F (EditorSettings, ASettingThatIsAFolderMeansTheDefault)
{
    // A directory where a setting file belongs reads as the default.
    ASSERT_TRUE (folder.getChildFile ("scale.txt").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("tooltips.txt").createDirectory());
    auto editor = openEditor();
    EXPECT_EQ (editor->getWidth(), 560);
    EXPECT_FALSE (editor->areTooltipsEnabled());
}

TEST_F (EditorSettings, SizeSwitchRoundTripsThroughScaleFile)
{
    {
        auto editor = openEditor();
        editor->getSurface().onSizeChange (1);
        EXPECT_EQ (editor->getSizeIndex(), 1);
        EXPECT_EQ (editor->getSurface().sizeIndex, 1);
        EXPECT_EQ (editor->getWidth(), 700);
        EXPECT_EQ (editor->getHeight(), 525);
        EXPECT_EQ (editor->getSurface().getBounds(), editor->getLocalBounds());
        EXPECT_EQ (settingText ("scale.txt"), "1");
    }
    {
        auto editor = openEditor();
        EXPECT_EQ (editor->getWidth(), 700);
        editor->getSurface().onSizeChange (0);
        EXPECT_EQ (editor->getWidth(), 560);
        editor->getSurface().onSizeChange (1);
        editor->getSurface().onSizeChange (0);
        EXPECT_EQ (editor->getHeight(), 420);
        // One byte: the file holds just "0", with no line ending and nothing left from the earlier
        // text.
        EXPECT_EQ (folder.getChildFile ("scale.txt").getSize(), 1);
        EXPECT_EQ (settingText ("scale.txt"), "0");
    }
    // Only the setting itself: no temporary file is left beside it.
    EXPECT_EQ (filesIn (folder), juce::StringArray ("scale.txt"));
}

TEST_F (EditorSettings, OutOfRangeSizeIndexIsClamped)
{
    auto editor = openEditor();
    // Five is above the largest index, 1, so it gives 700 wide and writes "1"; -3 goes to index 0.
    editor->setWindowSize (5);
    EXPECT_EQ (editor->getWidth(), 700);
    EXPECT_EQ (settingText ("scale.txt"), "1");
    editor->setWindowSize (-3);
    EXPECT_EQ (editor->getWidth(), 560);
    EXPECT_EQ (settingText ("scale.txt"), "0");
}

TEST_F (EditorSettings, TooltipSwitchRoundTripsThroughItsFile)
{
    {
        auto editor = openEditor();
        editor->getSurface().toggleTooltipsOption();
        EXPECT_TRUE (editor->areTooltipsEnabled());
        EXPECT_EQ (settingText ("tooltips.txt"), "1");
    }
    {
        auto editor = openEditor();
        EXPECT_TRUE (editor->getSurface().tooltipsEnabled);
        editor->getSurface().toggleTooltipsOption();
        EXPECT_FALSE (editor->areTooltipsEnabled());
        EXPECT_EQ (settingText ("tooltips.txt"), "0");
    }
    EXPECT_EQ (filesIn (folder), juce::StringArray ("tooltips.txt"));
}

TEST_F (EditorSettings, AWindowOpenAlreadyKeepsItsOwnSettings)
{
    auto first = openEditor();
    auto second = openEditor();
    // The second window read the file before the change and keeps 560; a window opened afterwards
    // reads "1" and opens at 700.
    first->setWindowSize (1);
    EXPECT_EQ (second->getWidth(), 560);
    EXPECT_EQ (openEditor()->getWidth(), 700);
}

TEST_F (EditorSettings, UnwritableFolderChangesNothingVisible)
{
    // A plain file where the folder should be: neither folder nor settings can be made.
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));
    auto editor = openEditor();
    editor->getSurface().onSizeChange (1);
    EXPECT_EQ (editor->getWidth(), 700);
    EXPECT_EQ (editor->getSurface().sizeIndex, 1);
    editor->getSurface().toggleTooltipsOption();
    EXPECT_TRUE (editor->areTooltipsEnabled());
    // The plain file is neither replaced nor written into.
    EXPECT_EQ (folder.loadFileAsString(), "not a folder");
}

TEST_F (EditorSettings, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    // A setting that is a folder cannot be replaced by a file.
    ASSERT_TRUE (folder.getChildFile ("scale.txt").createDirectory());
    writeSetting ("tooltips.txt", "1");
    auto editor = openEditor();
    // The window still grows though scale.txt cannot be written; the directory stays and no
    // temporary file is left beside the two settings.
    editor->setWindowSize (1);
    EXPECT_EQ (editor->getWidth(), 700);
    EXPECT_TRUE (folder.getChildFile ("scale.txt").isDirectory());
    EXPECT_EQ (filesIn (folder), juce::StringArray ("scale.txt", "tooltips.txt"));
}
