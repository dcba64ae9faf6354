/*
 * Tests the preset library functions without an editor. They cover writing and reading the user
 * preset file, cleaning typed names, merging adds and deletes with what other windows wrote,
 * holding changes as pending when a write fails, and mapping the list to menu items and menu ids
 * back to actions. The PresetFile fixture points at userPresets.xml in the scratch folder.
 * addUserPreset and removeUserPreset take the window's shown list and a PendingPresetChanges,
 * combine the change with the file as it is now, and return the list the window should show next.
 */
#include "editor/EditorTestSupport.h"
#include "editor/PresetLibrary.h"
#include "editor/PresetMenuItems.h"
#include "editor/PresetNames.h"

#include <vector>

namespace presets = kelvaro::presets;

namespace
{
// The defaults fill the values a test does not care about.
PresetRecord preset (const char* name, int speed = 10, int mode = 0, float vent = 0.5f, float shape = 0.25f,
                     bool enabled = true)
{
    return { name, speed, mode, vent, shape, enabled };
}

std::vector<juce::String> namesOf (const std::vector<PresetRecord>& list)
{
    std::vector<juce::String> names;
    for (const auto& p : list)
        names.push_back (p.name);
    return names;
}

// A scratch settings folder holding the user preset file.
class PresetFile : public kelvaro::test::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        file = folder.getChildFile ("userPresets.xml");
    }

    void writeRaw (const juce::String& text)
    {
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (file.replaceWithText (text));
    }

    std::vector<juce::String> namesOnDisk() const { return namesOf (presets::loadUserPresets (file)); }

    juce::File file;
};

// Speeds of 10, 20, 30 and 40 make each record differ in content, not only in name.
const PresetRecord a = preset ("A"), b = preset ("B", 20), c = preset ("C", 30), d = preset ("D", 40);
} // namespace

TEST_F (PresetFile, WritesTheStoredFormatByteForByte)
{
    // The name holds characters that XML must escape, and 0.474 is not exact as a float, so the
    // file shows the float's full double expansion.
    const std::vector<PresetRecord> two { { "Warm & \"cosy\"", 42, 2, 0.5f, 0.474f, true }, { "Cold", 0, 0, 0.0f, 1.0f, false } };
    ASSERT_TRUE (presets::writeUserPresets (file, two));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<UserPresets>\r\n"
               "  <Preset name=\"Warm &amp; &quot;cosy&quot;\" speed=\"42\" mode=\"2\" vent=\"0.5\"\r\n"
               "          shape=\"0.4740000069141388\" enabled=\"1\"/>\r\n"
               "  <Preset name=\"Cold\" speed=\"0\" mode=\"0\" vent=\"0.0\" shape=\"1.0\" enabled=\"0\"/>\r\n"
               "</UserPresets>\r\n");

    // Read back, every value is the one written, to the last bit of the float.
    const auto back = presets::loadUserPresets (file);
    ASSERT_EQ (back.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE (presets::sameContent (back[i], two[i])) << i;
    // exactlyEqual confirms that the bit pattern survives the round trip.
    EXPECT_TRUE (juce::exactlyEqual (back[0].shape, 0.474f));

    // An empty list still produces a file, with an empty root.
    ASSERT_TRUE (presets::writeUserPresets (file, {}));
    EXPECT_EQ (file.loadFileAsString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<UserPresets/>\r\n");
    // Written through a temporary that is renamed over the file: none is left behind.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
}

TEST_F (PresetFile, ReadsPresetChildrenOfAnyRootUncheckedWithDefaults)
{
    writeRaw ("<Library>\n"
              "  <Preset name=\"Hot\" speed=\"500\" mode=\"9\" vent=\"2.5\" shape=\"-1\" enabled=\"1\"/>\n"
              "  <Note text=\"skipped\"/>\n"
              "  <Preset speed=\"fast\" vent=\"x\"/>\n"
              "</Library>\n");
    // Any root is accepted and non-Preset children are skipped. Values are kept as written, in
    // range or not, while missing or non-numeric ones become an empty name, zeros and false.
    const auto list = presets::loadUserPresets (file);
    ASSERT_EQ (list.size(), 2u);
    EXPECT_TRUE (presets::sameContent (list[0], { "Hot", 500, 9, 2.5f, -1.0f, true }));
    EXPECT_TRUE (presets::sameContent (list[1], { "", 0, 0, 0.0f, 0.0f, false }));
}

TEST_F (PresetFile, MissingMeansNoPresetsAndUnparsableIsToldApart)
{
    // A file that does not exist reads as an empty list, not as a failure.
    const auto missing = presets::readUserPresetFile (file);
    ASSERT_TRUE (missing.has_value());
    EXPECT_TRUE (missing->empty());

    // An unclosed root, plain text and an empty file all fail to parse. readUserPresetFile reports
    // this with an empty optional, while loadUserPresets simply gives no presets.
    for (const char* broken : { "<UserPresets><Preset name=\"A\"/>", "not xml at all", "" })
    {
        writeRaw (broken);
        EXPECT_FALSE (presets::readUserPresetFile (file).has_value()) << broken;
        EXPECT_TRUE (presets::loadUserPresets (file).empty()) << broken;
    }
}

TEST (PresetNames, CleaningKeepsTheVisibleNameOnly)
{
    // A complete escape sequence is removed whole, and an unfinished one removes everything after
    // it. C0, DEL and C1 control characters are dropped and the ends are trimmed, while accented
    // letters and a no-break space stay.
    const std::pair<juce::String, juce::String> cases[] = {
        { "  Warm Pad \t", "Warm Pad" },
        { "\x1b[31mRed", "Red" },
        { "\x1b[1;32mBold\x1b[0m Green", "Bold Green" },
        { "Line\x1b[2KErased", "LineErased" },
        { "Cut\x1b[31 and the rest", "Cut" },           // an unfinished sequence takes the rest
        { "\x1bXY", "XY" },                             // a lone ESC is a control character
        { "Tab\tand\nnew line", "Tabandnew line" },
        { juce::String::fromUTF8 ("Del\x7f" "C1\xc2\x85\xc2\x9f" "end"), "DelC1end" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9 \xc2\xa0" "Bar"), juce::String::fromUTF8 ("Caf\xc3\xa9 \xc2\xa0" "Bar") },
        { "   ", "" },
        { "\x01\x02 \x1b[0m ", "" },
        { "", "" },
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ (presets::cleanPresetName (typed), stored) << typed.toStdString();
}

TEST_F (PresetFile, AddingKeepsWhatOtherWindowsSavedMeanwhile)
{
    ASSERT_TRUE (presets::writeUserPresets (file, { a }));
    const std::vector<PresetRecord> shown { a };
    // The file gains B after the window listed only A.
    ASSERT_TRUE (presets::writeUserPresets (file, { a, b })); // another window saved B

    presets::PendingPresetChanges pending;
    const auto now = presets::addUserPreset (file, shown, c, pending);
    // C is appended after B, which the window never showed, and the returned list matches the
    // file.
    EXPECT_EQ (namesOnDisk(), (std::vector<juce::String> { "A", "B", "C" }));
    EXPECT_EQ (namesOf (now), namesOnDisk());
    // A successful write leaves nothing pending.
    EXPECT_TRUE (pending.empty());
}

TEST_F (PresetFile, DeletingRemovesTheShownEntryNotWhatSitsAtItsIndex)
{
    struct Case
    {
        const char* what;
        std::vector<PresetRecord> shown, onDisk;
        int index;
        std::vector<juce::String> after;
    };
    const auto a2 = preset ("A", 10); // same content as A
    // The shown entry is found in the file by content, not by position. In the first case index 1
    // is B, which is now first on disk, so B goes and C and D stay. When the file holds fewer
    // equal entries than the window shows, the one that remains still goes.
    const Case cases[] = {
        { "others deleted A and added D", { a, b, c }, { b, c, d }, 1, { "C", "D" } },
        { "already deleted elsewhere", { a, b }, { b }, 0, { "B" } },
        { "the second of two equal entries", { a, b, a2 }, { a, b, a2, d }, 2, { "A", "B", "D" } },
        { "more equal entries shown than left", { a, a2 }, { b, a }, 1, { "B" } },
    };
    for (const auto& t : cases)
    {
        ASSERT_TRUE (presets::writeUserPresets (file, t.onDisk));
        presets::PendingPresetChanges pending;
        const auto now = presets::removeUserPreset (file, t.shown, t.index, pending);
        EXPECT_EQ (namesOnDisk(), t.after) << t.what;
        EXPECT_EQ (namesOf (now), t.after) << t.what;
        EXPECT_TRUE (pending.empty()) << t.what;
    }
    // Equal names with other values are other presets.
    ASSERT_TRUE (presets::writeUserPresets (file, { preset ("A", 99), a }));
    presets::PendingPresetChanges pending;
    presets::removeUserPreset (file, { a }, 0, pending);
    ASSERT_EQ (presets::loadUserPresets (file).size(), 1u);
    EXPECT_EQ (presets::loadUserPresets (file)[0].speed, 99);
}

TEST_F (PresetFile, ADamagedFileIsReplacedFromTheWindowsOwnList)
{
    // With truncated XML, the add falls back to the window's own list A, B and writes it with C.
    writeRaw ("<UserPresets><Preset name=");
    presets::PendingPresetChanges pending;
    presets::addUserPreset (file, { a, b }, c, pending);
    EXPECT_EQ (namesOnDisk(), (std::vector<juce::String> { "A", "B", "C" }));
}

TEST_F (PresetFile, AFailedWriteKeepsTheChangeInMemoryOnly)
{
    // A plain file at the folder's path makes writes of the preset file fail without touching that
    // plain file.
    ASSERT_TRUE (folder.replaceWithText ("a plain file where the folder belongs"));
    presets::PendingPresetChanges pending;
    EXPECT_EQ (namesOf (presets::addUserPreset (file, { a }, b, pending)), (std::vector<juce::String> { "A", "B" }));
    EXPECT_EQ (namesOf (presets::removeUserPreset (file, { a, b }, 0, pending)), (std::vector<juce::String> { "B" }));
    EXPECT_EQ (folder.loadFileAsString(), "a plain file where the folder belongs");
    EXPECT_EQ (pending.size(), 2u); // both wait for the next write
}

TEST_F (PresetFile, PendingChangesApplyToTheFileAsItIsNowUntilOneWriteTakesThem)
{
    ASSERT_TRUE (presets::writeUserPresets (file, { a }));
    presets::PendingPresetChanges pending;
    std::vector<PresetRecord> shown { a };
    {
        // Writes fail while full lives, so B stays pending and appears only in the returned list.
        const kelvaro::test::NoRoomToWrite full;
        shown = presets::addUserPreset (file, shown, b, pending);
    }
    // The disk changes elsewhere while B is waiting.
    ASSERT_TRUE (presets::writeUserPresets (file, { a, c })); // another window saved C
    {
        const kelvaro::test::NoRoomToWrite full;
        // Removing index 0, which is A, applies to the file as it is now, A and C, and then B is
        // laid on top again, giving C, B.
        shown = presets::removeUserPreset (file, shown, 0, pending);
    }
    // While writes fail, the window shows the file with its changes on top.
    EXPECT_EQ (namesOf (shown), (std::vector<juce::String> { "C", "B" }));
    EXPECT_EQ (namesOnDisk(), (std::vector<juce::String> { "A", "C" }));
    EXPECT_EQ (pending.size(), 2u);

    // A damaged file stands for the window's list, which holds the changes once already.
    writeRaw ("<UserPresets><Preset name=");
    // The damaged file is replaced by the shown list C, B with D added, and pending is cleared
    // without being replayed onto it, so B is not added twice.
    shown = presets::addUserPreset (file, shown, d, pending);
    EXPECT_EQ (namesOnDisk(), (std::vector<juce::String> { "C", "B", "D" }));
    EXPECT_EQ (namesOf (shown), namesOnDisk());
    EXPECT_TRUE (pending.empty());

    // Nothing replays after that: another window's deleting B stays done.
    ASSERT_TRUE (presets::writeUserPresets (file, { c, d }));
    // Index 2 is D in the shown list C, B, D. The file holds C and D, so only C remains and B does
    // not come back.
    shown = presets::removeUserPreset (file, shown, 2, pending);
    EXPECT_EQ (namesOnDisk(), (std::vector<juce::String> { "C" }));
    EXPECT_EQ (namesOf (shown), namesOnDisk());
}

//==============================================================================
namespace
{
using Item = presets::MenuItem;
// A separator has id 0, no text, and is neither enabled nor ticked.
const Item separator { true, 0, {}, false, false };
} // namespace

namespace kelvaro::presets
{
// gtest finds this printer through argument-dependent lookup in MenuItem's namespace, so failed
// comparisons print the items readably.
inline void PrintTo (const MenuItem& i, std::ostream* os)
{
    *os << (i.isSeparator ? "----" : (juce::String (i.id) + " \"" + i.text + "\"" + (i.enabled ? "" : " disabled")
                                       + (i.ticked ? " ticked" : "")).toStdString());
}
} // namespace kelvaro::presets

namespace
{

// Preset entries take ids from 1 upward by list position, so id minus 1 is the list index.
Item entry (int id, const char* text, bool ticked = false) { return { false, id, text, true, ticked }; }
// Save and delete use the fixed ids 1000 and 1001.
Item save() { return { false, 1000, "Save current preset...", true, false }; }
Item deleteItem (bool enabled) { return { false, 1001, "Delete selected preset", enabled, false }; }
} // namespace

TEST (PresetMenu, ItemsOfAnEmptyAndAFilledLibrary)
{
    const auto builtIn = presets::builtInPresets();
    // With built-ins only, their two entries come first, then a separator, save, and a disabled
    // delete, since nothing is selected.
    EXPECT_EQ (presets::presetMenuItems (builtIn, 2, -1),
               (std::vector<Item> { entry (1, "SUBTLE AIR"), entry (2, "ICE BLAST"), separator, save(), deleteItem (false) }));

    auto filled = builtIn;
    filled.push_back (preset ("Mine"));
    filled.push_back (preset ("Mine"));
    struct Case
    {
        int selected;
        std::vector<Item> items;
    };
    // The tick follows the selected list index. Delete is enabled only when the selection is a
    // user preset, which here means index 2 or above.
    const Case cases[] = {
        { -1, { entry (1, "SUBTLE AIR"), entry (2, "ICE BLAST"), separator, entry (3, "Mine"), entry (4, "Mine"),
                separator, save(), deleteItem (false) } },
        { 1, { entry (1, "SUBTLE AIR"), entry (2, "ICE BLAST", true), separator, entry (3, "Mine"), entry (4, "Mine"),
               separator, save(), deleteItem (false) } },
        { 3, { entry (1, "SUBTLE AIR"), entry (2, "ICE BLAST"), separator, entry (3, "Mine"), entry (4, "Mine", true),
               separator, save(), deleteItem (true) } },
    };
    for (const auto& t : cases)
        EXPECT_EQ (presets::presetMenuItems (filled, 2, t.selected), t.items) << "selected " << t.selected;

    // Nothing listed: no leading separator. No built-ins: one run.
    EXPECT_EQ (presets::presetMenuItems ({}, 0, -1), (std::vector<Item> { save(), deleteItem (false) }));
    // With no built-ins, index 0 is a user preset, so delete is enabled.
    EXPECT_EQ (presets::presetMenuItems ({ preset ("X"), preset ("Y") }, 0, 0),
               (std::vector<Item> { entry (1, "X", true), entry (2, "Y"), separator, save(), deleteItem (true) }));
}

TEST (PresetMenu, ChoicesMapToActions)
{
    using Action = presets::MenuChoice::Action;
    struct Case
    {
        int id, size, selected;
        presets::MenuChoice expected;
    };
    // Id 0 means the menu was dismissed. Ids 1 to size load index id minus 1, and 1000 saves. 1001
    // removes the selection only if it is a user preset inside the list, which here means index 2
    // or 3.
    const Case cases[] = {
        { 0, 4, 3, {} },                    // dismissed
        { 1, 4, -1, { Action::load, 0 } },
        { 4, 4, -1, { Action::load, 3 } },
        { 5, 4, -1, {} },                   // beyond the list
        { 1000, 4, 0, { Action::save, -1 } },
        { 1001, 4, 3, { Action::remove, 3 } },
        { 1001, 4, 1, {} },                 // a built-in preset is never deleted
        { 1001, 4, -1, {} },
        { 1001, 4, 4, {} },
    };
    for (const auto& t : cases)
        EXPECT_EQ (presets::presetMenuChoice (t.id, t.size, 2, t.selected), t.expected) << t.id << " " << t.selected;
}
