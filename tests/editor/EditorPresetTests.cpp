/*
 * Drives the editor's preset features through its surface callbacks and public methods, and checks
 * both what the window lists and what ends up in the user preset file inside the fixture's scratch
 * folder. The EditorPresets helpers read names back from disk and from the surface's presetList.
 * They also build the begin/set/end text that a HostLog records for one parameter gesture. Tests
 * write the preset file before calling openEditor, so those presets are the ones the new window
 * lists. Several tests open two editors over the same folder to check that saves and deletes from
 * one window do not undo the other's.
 */
#include "editor/EditorTestSupport.h"
#include "editor/PresetLibrary.h"
#include "plugin/ParameterLayout.h"
#include "support/TestHelpers.h"

#include <vector>

using kelvaro::test::plainValue;
using kelvaro::test::setPlain;
namespace params = kelvaro::params;
namespace presets = kelvaro::presets;

namespace
{
class EditorPresets : public kelvaro::test::EditorFixture
{
protected:
    // This is the path the editors use for user presets. It lives in the fixture's folder, which
    // does not exist until a test or a save creates it.
    juce::File presetFile() const { return folder.getChildFile ("userPresets.xml"); }

    // Goes through writeSetting, which creates the folder first and asserts that both the folder
    // and the write succeed.
    void writePresetFile (const juce::String& text) { writeSetting ("userPresets.xml", text); }

    // Re-reads the file on every call, so it shows what all windows have written rather than what
    // one editor lists.
    std::vector<juce::String> namesOnDisk() const
    {
        std::vector<juce::String> names;
        for (const auto& p : presets::loadUserPresets (presetFile()))
            names.push_back (p.name);
        return names;
    }

    // presetList holds the built-ins first and then the user presets, so positions here are the
    // indices that applyPreset and deleteUserPreset take.
    static std::vector<juce::String> namesShown (Kelvaro2AudioProcessorEditor& e)
    {
        std::vector<juce::String> names;
        for (const auto& p : e.getSurface().presetList)
            names.push_back (p.name);
        return names;
    }

    // This is the parameter index that a host listener receives, used to predict the HostLog text.
    int indexOf (const char* id) { return processor.parameters.getParameter (id)->getParameterIndex(); }

    // Builds the three events one parameter change produces for the host, with the value printed
    // to 4 decimals as HostLog does; speed at 99/149 gives "set i 0.6644".
    juce::String gestureOf (const char* id, float normalised)
    {
        const auto i = juce::String (indexOf (id));
        return "begin " + i + " | set " + i + " " + juce::String (normalised, 4) + " | end " + i;
    }

    // Joins with the same separator that gestureOf uses, so a whole run of gestures compares as
    // one string and a mismatch shows the full order.
    static juce::String joined (const std::vector<juce::String>& events)
    {
        juce::StringArray a;
        for (const auto& e : events)
            a.add (e);
        return a.joinIntoString (" | ");
    }

    // Completes the save dialog with result 1, the confirmed answer; result 0 is the cancelled
    // case checked further down.
    static void save (Kelvaro2AudioProcessorEditor& e, const juce::String& name) { e.finishSavePresetDialog (1, name); }
};

using Names = std::vector<juce::String>;
} // namespace

// The file's presets follow the two built-ins in file order, factoryPresetCount marks where the
// built-ins end, and nothing is selected. Opening only reads the file, so its modification time
// must not change.
TEST_F (EditorPresets, OpensWithTheBuiltInsThenTheFilesPresetsUnselected)
{
    // Two carries no values at all and is still listed.
    writePresetFile ("<UserPresets><Preset name=\"One\" speed=\"5\"/><Preset name=\"Two\"/></UserPresets>");
    const auto before = presetFile().getLastModificationTime();
    auto editor = openEditor();
    const auto& s = editor->getSurface();
    EXPECT_EQ (namesShown (*editor), (Names { "SUBTLE AIR", "ICE BLAST", "One", "Two" }));
    EXPECT_EQ (s.factoryPresetCount, 2);
    EXPECT_EQ (s.selectedPreset, -1);
    EXPECT_EQ (presetFile().getLastModificationTime(), before);
}

TEST_F (EditorPresets, IceBlastIsFiveGesturesAndKeepsTheTheme)
{
    auto editor = openEditor();
    // Theme 2 and enabled off are set first, so the test can see the preset switch enabled on
    // while leaving theme alone.
    setPlain (processor, params::theme, 2.0f);
    setPlain (processor, params::enabled, 0.0f);
    kelvaro::test::HostLog log;
    processor.addListener (&log);

    // Index 1 is ICE BLAST, the second built-in.
    editor->getSurface().onPresetLoad (1);
    processor.removeListener (&log);

    // Speed is normalised over 0..149; vent and duct pass as they are.
    const juce::String expected = juce::StringArray { gestureOf (params::speed, 99.0f / 149.0f), gestureOf (params::mode, 0.0f),
                                                      gestureOf (params::vent, 1.0f), gestureOf (params::shape, 0.474f),
                                                      gestureOf (params::enabled, 1.0f) }
                                      .joinIntoString (" | ");
    // The preset's five parameters arrive in the order speed, mode, vent, shape, enabled, each as
    // its own gesture, with nothing sent for theme. Shape is sent as 0.474 but reads back as 0.47.
    EXPECT_EQ (joined (log.events), expected);
    EXPECT_FLOAT_EQ (plainValue (processor, params::speed), 99.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::mode), 0.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::vent), 1.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::shape), 0.47f); // the parameter keeps its 0.01 grid
    EXPECT_FLOAT_EQ (plainValue (processor, params::enabled), 1.0f);
    // Theme is untouched by the preset.
    EXPECT_FLOAT_EQ (plainValue (processor, params::theme), 2.0f);
    // Applying a preset also selects it in the surface.
    EXPECT_EQ (editor->getSurface().selectedPreset, 1);

    // Indices outside the list change nothing.
    processor.addListener (&log);
    log.events.clear();
    // Without a user file the list has 2 entries, so -1, 2 and 1000 all fall outside it. They must
    // send nothing and keep the earlier selection.
    for (int index : { -1, 2, 1000 })
        editor->applyPreset (index);
    processor.removeListener (&log);
    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (editor->getSurface().selectedPreset, 1);
}

TEST_F (EditorPresets, HandEditedValuesAreLimitedWhenApplied)
{
    // These are values beyond each range, values below it, and a non-number. Limiting them is the
    // job of applying, since the reader takes values as written.
    writePresetFile ("<Presets><Preset name=\"Wild\" speed=\"500\" mode=\"9\" vent=\"2\" shape=\"nan\" enabled=\"1\"/>"
                     "<Preset name=\"Low\" speed=\"-20\" mode=\"-4\" vent=\"-1\" shape=\"7\" enabled=\"0\"/></Presets>");
    auto editor = openEditor();
    ASSERT_EQ (namesShown (*editor), (Names { "SUBTLE AIR", "ICE BLAST", "Wild", "Low" }));

    editor->applyPreset (2);
    // 500 is cut to the speed maximum 149, mode 9 to 3, and vent 2 to 1.
    EXPECT_FLOAT_EQ (plainValue (processor, params::speed), 149.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::mode), 3.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::vent), 1.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::shape), 0.0f); // "nan" never reaches the engine
    EXPECT_FLOAT_EQ (plainValue (processor, params::enabled), 1.0f);

    // The second preset hits the lower bounds, while its shape of 7 is cut to 1 and enabled 0
    // stays off.
    editor->applyPreset (3);
    EXPECT_FLOAT_EQ (plainValue (processor, params::speed), 0.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::mode), 0.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::vent), 0.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::shape), 1.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::enabled), 0.0f);
}

TEST_F (EditorPresets, SavingStoresTheCurrentValuesUnderTheCleanedName)
{
    auto editor = openEditor();
    setPlain (processor, params::speed, 37.0f);
    setPlain (processor, params::mode, 2.0f);
    setPlain (processor, params::vent, 0.25f);
    setPlain (processor, params::shape, 0.5f);
    setPlain (processor, params::enabled, 0.0f);
    // A selection made beforehand must be cleared by saving.
    editor->getSurface().selectedPreset = 1;

    // Stripping the surrounding spaces, the colour escape and the line end leaves "Warm".
    save (*editor, "  \x1b[32mWarm \r\n");
    save (*editor, "Warm"); // the same name again is a second entry

    EXPECT_EQ (editor->getSurface().selectedPreset, -1);
    EXPECT_EQ (namesShown (*editor), (Names { "SUBTLE AIR", "ICE BLAST", "Warm", "Warm" }));
    // The first saved entry holds the values set above, read back from disk rather than from the
    // window.
    const auto onDisk = presets::loadUserPresets (presetFile());
    ASSERT_EQ (onDisk.size(), 2u);
    EXPECT_TRUE (presets::sameContent (onDisk[0], { "Warm", 37, 2, 0.25f, 0.5f, false }));

    // The next window reads it and loads it into the parameters.
    auto next = openEditor();
    // Moving the parameters to the first built-in first means the checks that follow can only pass
    // through the second window's load.
    editor->applyPreset (0);
    // Index 3 is the second "Warm" in the new window, which read both saved entries from the file.
    next->applyPreset (3);
    EXPECT_FLOAT_EQ (plainValue (processor, params::speed), 37.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::mode), 2.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, params::enabled), 0.0f);
}

TEST_F (EditorPresets, CancelOrANameOfNothingSavesNothing)
{
    auto editor = openEditor();
    editor->applyPreset (1);
    // Result 0 is a cancelled dialog whatever was typed. The other answers are confirmed names
    // that clean to nothing: spaces only, control characters with an escape sequence and a tab,
    // and an empty name.
    const std::pair<int, const char*> answers[] = { { 0, "Cancelled" }, { 1, "   " }, { 1, "\x01\x1b[0m\t" }, { 1, "" } };
    for (const auto& [result, typed] : answers)
    {
        editor->finishSavePresetDialog (result, typed);
        EXPECT_EQ (editor->getSurface().selectedPreset, 1) << result << " '" << typed << "'";
        EXPECT_EQ (editor->getSurface().presetList.size(), 2u);
    }
    // Nothing was written, so the settings folder was never even created.
    EXPECT_FALSE (folder.exists());
}

TEST_F (EditorPresets, DeletingOnlyTouchesUserPresets)
{
    writePresetFile ("<UserPresets><Preset name=\"Only\" speed=\"5\"/></UserPresets>");
    auto editor = openEditor();
    auto& s = editor->getSurface();

    // The list is SUBTLE AIR, ICE BLAST, Only, so these indices are negative, the two built-ins,
    // and one past the end; none of them may touch the file.
    for (int index : { -1, 0, 1, 3 })
        s.onPresetDelete (index);
    EXPECT_EQ (namesOnDisk(), (Names { "Only" }));

    // Deleting the selected user preset also clears the selection.
    s.selectedPreset = 2;
    s.onPresetDelete (2);
    EXPECT_EQ (namesShown (*editor), (Names { "SUBTLE AIR", "ICE BLAST" }));
    EXPECT_EQ (s.selectedPreset, -1);
    // An emptied library is still written, as a file with an empty root.
    EXPECT_EQ (presetFile().loadFileAsString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<UserPresets/>\r\n");
}

TEST_F (EditorPresets, TwoWindowsSavingAndDeletingInTurnLoseNothing)
{
    auto first = openEditor();
    auto second = openEditor();

    save (*first, "one");
    // The second window's list was read before "one" was saved, yet its save keeps "one" in the
    // file.
    save (*second, "two"); // never saw "one"
    EXPECT_EQ (namesOnDisk(), (Names { "one", "two" }));
    // The first window's save merges with what the second one wrote.
    save (*first, "three");
    EXPECT_EQ (namesOnDisk(), (Names { "one", "two", "three" }));

    // The second window shows [one, two]; it deletes "one" at index 2.
    ASSERT_EQ (namesShown (*second), (Names { "SUBTLE AIR", "ICE BLAST", "one", "two" }));
    // Removal goes by the entry the window shows at that index, so "one" leaves the file.
    second->deleteUserPreset (2);
    EXPECT_EQ (namesOnDisk(), (Names { "two", "three" }));

    // The first still shows "one" at index 2 and "two" at 3: deleting "two"
    // must not take "three", which now sits at the file's second place.
    ASSERT_EQ (namesShown (*first), (Names { "SUBTLE AIR", "ICE BLAST", "one", "two", "three" }));
    // Index 3 is "two" in this window's stale list, while "three" now sits second among the file's
    // entries.
    first->deleteUserPreset (3);
    EXPECT_EQ (namesOnDisk(), (Names { "three" }));
    // After the delete, the window's list matches the file again.
    EXPECT_EQ (namesShown (*first), (Names { "SUBTLE AIR", "ICE BLAST", "three" }));

    // Deleting what is already gone changes nothing.
    ASSERT_EQ (namesShown (*second), (Names { "SUBTLE AIR", "ICE BLAST", "two", "three" }));
    // "two" at this window's index 2 is already gone from the file.
    second->deleteUserPreset (2);
    EXPECT_EQ (namesOnDisk(), (Names { "three" }));
    // A fresh window sees only what the file holds.
    EXPECT_EQ (namesShown (*openEditor()), (Names { "SUBTLE AIR", "ICE BLAST", "three" }));
}
