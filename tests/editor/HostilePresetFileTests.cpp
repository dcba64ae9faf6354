// Hand-edited preset files found by fuzzing (fuzz/) to hang the XML reader or
// to carry NaN in, kept with the offending text as data.

#include "editor/EditorTestSupport.h"
#include "editor/PresetLibrary.h"

namespace presets = kelvaro::presets;

namespace
{
class HostilePresetFile : public kelvaro::test::EditorFixture
{
protected:
    std::optional<std::vector<PresetRecord>> readBytes (const juce::MemoryBlock& content)
    {
        EXPECT_TRUE (folder.createDirectory());
        const auto file = folder.getChildFile (presets::userFileName);
        EXPECT_TRUE (file.replaceWithData (content.getData(), content.getSize()));
        return presets::readUserPresetFile (file);
    }

    std::optional<std::vector<PresetRecord>> readText (const char* text)
    {
        return readBytes (juce::MemoryBlock (text, std::strlen (text)));
    }
};
} // namespace

// Each of these made the framework's reader loop for ever or exhaust the
// stack; now each is a file that cannot be read.
TEST_F (HostilePresetFile, TextTheXmlReaderCannotTakeIsUnreadable)
{
    juce::String deep = "<UserPresets>";
    for (int i = 0; i < 20000; ++i)
        deep << "<Preset>";

    const auto bytesOf = [] (const juce::String& text)
    {
        return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    };
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "an instruction followed by text inside the root",
          bytesOf ("<UserPresets><Preset name=\"a\"/><?note?>x<Preset name=\"b\"/></UserPresets>") },
        { "a lead byte without its continuation", juce::MemoryBlock ("<A<?\xd2?>", 7) },
        { "nested twenty thousand deep", bytesOf (deep) },
    };
    for (const auto& [what, content] : cases)
        EXPECT_FALSE (readBytes (content).has_value()) << what;
}

// A file saved in a single-byte encoding reads with its accented names intact
// (they are no UTF-8), instead of reaching the reader as malformed UTF-8.
TEST_F (HostilePresetFile, SingleByteEncodedNamesReadAsLatin1)
{
    const auto read = readText ("<UserPresets><Preset name=\"Caf\xe9 \xbb\" speed=\"3\"/></UserPresets>");
    ASSERT_TRUE (read.has_value());
    ASSERT_EQ (read->size(), 1u);
    EXPECT_EQ ((*read)[0].name, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xc2\xbb")));
    EXPECT_EQ ((*read)[0].speed, 3);
}

// "nan" is a malformed decimal like any other, so it reads as 0; kept, it could
// neither be clamped when applied nor written back.
TEST_F (HostilePresetFile, NotANumberReadsAsZeroAndWritesBack)
{
    const auto read = readText (R"(<UserPresets><Preset name="x" vent="nan" shape="-nan"/></UserPresets>)");
    ASSERT_TRUE (read.has_value() && read->size() == 1u);
    EXPECT_EQ ((*read)[0].vent, 0.0f);
    EXPECT_EQ ((*read)[0].shape, 0.0f);

    const auto copy = folder.getChildFile ("copy.xml");
    ASSERT_TRUE (presets::writeUserPresets (copy, *read));
    const auto again = presets::readUserPresetFile (copy);
    ASSERT_TRUE (again.has_value() && again->size() == 1u);
    EXPECT_TRUE (presets::sameContent ((*again)[0], (*read)[0]));
}
