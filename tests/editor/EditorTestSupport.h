#pragma once

#include "editor/Kelvaro2AudioProcessorEditor.h"
#include "plugin/Kelvaro2AudioProcessor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace kelvaro::test
{
// Records what a host sees of parameter changes, in order.
struct HostLog : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ("set " + juce::String (index) + " " + juce::String (value, 4));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + juce::String (index));
    }

    std::vector<juce::String> events;
};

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

// While alive, this process can add no byte to any file, as on a full disk:
// files still read, every write fails. Unlike permissions, that binds root
// too. A write past the limit then fails instead of raising SIGXFSZ.
class NoRoomToWrite
{
public:
    NoRoomToWrite()
    {
        EXPECT_EQ (getrlimit (RLIMIT_FSIZE, &saved), 0);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto none = saved;
        none.rlim_cur = 0;
        EXPECT_EQ (setrlimit (RLIMIT_FSIZE, &none), 0);
    }

    ~NoRoomToWrite()
    {
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit saved {};
    void (*previousHandler) (int) = SIG_DFL;

    JUCE_DECLARE_NON_COPYABLE (NoRoomToWrite)
};
} // namespace kelvaro::test
