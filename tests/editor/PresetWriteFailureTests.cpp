// A window's saves and deletes while the user preset file cannot be written,
// and what reaches the file once it can.

#include "editor/EditorTestSupport.h"
#include "editor/PresetLibrary.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace presets = kelvaro::presets;

namespace
{
using Names = std::vector<juce::String>;

// The ways a write fails; both bind root too, where permissions do not.
enum class Blocker
{
    folderIsAFile, // the folder cannot be made: the preset file reads as missing
    diskFull       // the file reads as before, but nothing can be written
};

std::string nameOf (Blocker b) { return b == Blocker::folderIsAFile ? "FolderIsAFile" : "DiskFull"; }

void PrintTo (Blocker b, std::ostream* os) { *os << nameOf (b); }

class PresetWriteFailure : public kelvaro::test::EditorFixture,
                           public ::testing::WithParamInterface<Blocker>
{
protected:
    void TearDown() override
    {
        noRoom.reset();
        EditorFixture::TearDown();
    }

    void blockWrites()
    {
        if (GetParam() == Blocker::diskFull)
        {
            noRoom.emplace();
            return;
        }
        // The folder and its file are set aside, to come back unchanged.
        ASSERT_TRUE (folder.moveFileTo (setAside()));
        ASSERT_TRUE (folder.replaceWithText ("a plain file where the folder belongs"));
    }

    void allowWrites()
    {
        if (GetParam() == Blocker::diskFull)
        {
            noRoom.reset();
            return;
        }
        ASSERT_TRUE (folder.deleteFile());
        ASSERT_TRUE (setAside().moveFileTo (folder));
    }

    void writePresets (const Names& names)
    {
        std::vector<PresetRecord> list;
        for (const auto& name : names)
            list.push_back ({ name, 10 + (int) list.size() });
        ASSERT_TRUE (presets::writeUserPresets (presetFile(), list));
    }

    Names namesOnDisk() const
    {
        Names names;
        for (const auto& p : presets::loadUserPresets (presetFile()))
            names.push_back (p.name);
        return names;
    }

    // The user presets the window lists, after the built-in ones.
    static Names namesShown (Kelvaro2AudioProcessorEditor& e)
    {
        const auto& s = e.getSurface();
        Names names;
        for (size_t i = (size_t) s.factoryPresetCount; i < s.presetList.size(); ++i)
            names.push_back (s.presetList[i].name);
        return names;
    }

    static void save (Kelvaro2AudioProcessorEditor& e, const juce::String& name) { e.finishSavePresetDialog (1, name); }

    // Deletes the first entry the window lists under `name`.
    static void remove (Kelvaro2AudioProcessorEditor& e, const juce::String& name)
    {
        const auto& list = e.getSurface().presetList;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name)
                return e.deleteUserPreset ((int) i);
        ADD_FAILURE() << "no preset " << name;
    }

    juce::File presetFile() const { return folder.getChildFile (presets::userFileName); }
    juce::File setAside() const { return root.getChildFile ("set aside"); }

    std::optional<kelvaro::test::NoRoomToWrite> noRoom;
};
} // namespace

TEST_P (PresetWriteFailure, ASaveTheFileCouldNotTakeIsWrittenWithTheNext)
{
    writePresets ({ "X" });
    auto editor = openEditor();

    blockWrites();
    save (*editor, "A");
    EXPECT_EQ (namesShown (*editor), (Names { "X", "A" }));
    allowWrites();
    EXPECT_EQ (namesOnDisk(), (Names { "X" }));

    save (*editor, "B");
    EXPECT_EQ (namesOnDisk(), (Names { "X", "A", "B" }));
    EXPECT_EQ (namesShown (*editor), namesOnDisk());
    EXPECT_EQ (namesShown (*openEditor()), namesOnDisk());
}

TEST_P (PresetWriteFailure, DeletingAPresetHeldInMemoryKeepsTheOthers)
{
    writePresets ({ "X", "Y" });
    auto editor = openEditor();

    blockWrites();
    save (*editor, "A");
    save (*editor, "B");
    save (*editor, "C");
    remove (*editor, "B"); // never on disk
    EXPECT_EQ (namesShown (*editor), (Names { "X", "Y", "A", "C" }));
    remove (*editor, "X"); // on disk
    EXPECT_EQ (namesShown (*editor), (Names { "Y", "A", "C" }));
    allowWrites();
    EXPECT_EQ (namesOnDisk(), (Names { "X", "Y" }));

    // Every change replays in order at the next write.
    save (*editor, "D");
    EXPECT_EQ (namesOnDisk(), (Names { "Y", "A", "C", "D" }));
    EXPECT_EQ (namesShown (*editor), namesOnDisk());
}

TEST_P (PresetWriteFailure, APresetAnotherWindowSavedMeanwhileIsKept)
{
    writePresets ({ "X" });
    auto first = openEditor();
    auto second = openEditor();

    blockWrites();
    save (*first, "A");
    remove (*first, "X");
    allowWrites();
    save (*second, "B");
    ASSERT_EQ (namesOnDisk(), (Names { "X", "B" }));

    save (*first, "C");
    EXPECT_EQ (namesOnDisk(), (Names { "B", "A", "C" }));
    EXPECT_EQ (namesShown (*first), namesOnDisk());

    // Written once only: the first window's next save does not bring back
    // the "A" the second deleted, nor add "C" again.
    save (*second, "E");
    remove (*second, "A");
    save (*first, "D");
    EXPECT_EQ (namesOnDisk(), (Names { "B", "C", "E", "D" }));
}

INSTANTIATE_TEST_SUITE_P (Blockers, PresetWriteFailure, ::testing::Values (Blocker::folderIsAFile, Blocker::diskFull),
                          [] (const auto& test) { return nameOf (test.param); });
