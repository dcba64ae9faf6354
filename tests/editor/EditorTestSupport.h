#pragma once

#include "editor/Kelvaro2AudioProcessorEditor.h"
#include "plugin/Kelvaro2AudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvaro::test
{
// A processor and a scratch settings folder that does not exist yet; editors
// made here never see the user's real settings.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getNonexistentChildFile ("kelvaro-" + juce::File::createLegalFileName (info->name()), "", false);
        ASSERT_TRUE (root.createDirectory());
        folder = root.getChildFile ("VellmoorKelvaro");
    }

    void TearDown() override { root.deleteRecursively(); }

    std::unique_ptr<Kelvaro2AudioProcessorEditor> openEditor()
    {
        return std::make_unique<Kelvaro2AudioProcessorEditor> (processor, folder);
    }

    void writeSetting (const char* name, const juce::String& text)
    {
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText (text));
    }

    juce::String settingText (const char* name) const { return folder.getChildFile (name).loadFileAsString(); }

    Kelvaro2AudioProcessor processor;
    juce::File root, folder;
};
} // namespace kelvaro::test
