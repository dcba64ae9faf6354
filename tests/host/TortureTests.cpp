// A hostile host: the built bundle in JUCE's VST3 host, called the ways real
// hosts get wrong. After each, the output is finite and below +36 dBFS for a
// full-scale input and the parameters hold what was last set.

#include "TortureSupport.h"

#include <atomic>
#include <thread>

using namespace kelvaro::torture;

namespace
{
const Settings busy { 149, 2, 1, 0.6f, 0.8f, true };

// A host's saved state whose plug-in part is `pluginPart`: the host's own
// wrapper around it is taken from a real save.
juce::MemoryBlock hostStateCarrying (juce::AudioPluginInstance& p, const juce::MemoryBlock& pluginPart)
{
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    auto head = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    auto* component = head != nullptr ? head->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
    {
        ADD_FAILURE() << "the host's state has no IComponent part";
        return {};
    }
    component->deleteAllTextElements();
    component->addTextElement (pluginPart.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*head, result);
    return result;
}

juce::MemoryBlock stateBlockOf (const juce::String& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), block);
    return block;
}
} // namespace

TEST (HostTorture, PrepareAgainMidStreamAtOtherRatesAndBlockSizes)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    for (int mode : { 2, 3 })
    {
        auto settings = busy;
        settings.mode = mode;
        apply (*p, settings);
        p->prepareToPlay (48000.0, 512);
        EXPECT_LE (processFullScale (*p, 512), loudestAllowed);

        // No releaseResources in between: the host re-prepares a running instance.
        const std::pair<double, int> cases[] = { { 22050.0, 64 }, { 192000.0, 4096 }, { 44100.0, 1 },
                                                 { 96000.0, 333 }, { 32000.0, 7 }, { 88200.0, 2048 } };
        for (auto [rate, block] : cases)
        {
            p->prepareToPlay (rate, block);
            EXPECT_LE (processFullScale (*p, block, std::max (4, 8192 / block)), loudestAllowed)
                << rate << " Hz, blocks of " << block << ", mode " << mode;
        }
        expectHolds (*p, settings);
    }
}

TEST (HostTorture, OddBlockSizesUpToTheAnnouncedMaximum)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    apply (*p, busy);
    p->prepareToPlay (48000.0, 4096);

    for (int block : { 0, 1, 7, 4096, 2, 4095, 0, 513 })
        EXPECT_LE (processFullScale (*p, block, 6), loudestAllowed) << "blocks of " << block;
    expectHolds (*p, busy);
}

TEST (HostTorture, MonoAndStereoSwitchBetweenRuns)
{
    auto p = load();
    ASSERT_NE (p, nullptr);
    apply (*p, busy);

    const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();
    for (const auto& set : { mono, stereo, mono, stereo })
    {
        p->releaseResources();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        ASSERT_TRUE (p->setBusesLayout (layout)) << set.getDescription();
        p->prepareToPlay (48000.0, 512);
        ASSERT_EQ (p->getTotalNumOutputChannels(), set.size());

        // The host's buffer may carry more channels than the layout; JUCE's
        // host clears the extra ones and hands the plug-in its layout only.
        for (int channels : { set.size(), set.size() + 2 })
            EXPECT_LE (processFullScale (*p, 512, 10, channels), loudestAllowed)
                << set.getDescription() << " with " << channels << " channels in the buffer";
    }
    expectHolds (*p, busy);
}

TEST (HostTorture, StatesFromOtherVersionsAndOtherPlugins)
{
    const Settings before { 77, 1, 1, 0.4f, 0.25f, true };
    struct Case
    {
        const char* what;
        juce::MemoryBlock pluginPart;
        Settings expected;
    };
    const Case cases[] = {
        { "a newer version with extra elements",
          stateBlockOf ("<PARAMS version=\"2\"><PARAM id=\"speed\" value=\"120\"/><PARAM id=\"mode\" value=\"3\"/>"
                        "<PARAM id=\"theme\" value=\"2\"/><PARAM id=\"vent\" value=\"0.3\" unit=\"ratio\"/>"
                        "<PARAM id=\"shape\" value=\"0.7\"/><PARAM id=\"enabled\" value=\"0\"/>"
                        "<PARAM id=\"airflow\" value=\"3\"/><Window size=\"1\"><Panel open=\"1\"/></Window></PARAMS>"),
          { 120, 3, 2, 0.3f, 0.7f, false } },
        { "an older version missing elements",
          stateBlockOf ("<PARAMS><PARAM id=\"speed\" value=\"30\"/><PARAM id=\"mode\" value=\"2\"/></PARAMS>"),
          { 30, 2, before.theme, before.vent, before.shape, before.enabled } },
        { "another plug-in", stateBlockOf ("<OtherPluginState><PARAM id=\"speed\" value=\"99\"/></OtherPluginState>"),
          before },
        { "bytes that are no state block", juce::MemoryBlock ("not a state at all", 18), before },
    };

    auto p = load();
    ASSERT_NE (p, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        apply (*p, before);
        p->prepareToPlay (48000.0, 512);
        const auto state = hostStateCarrying (*p, c.pluginPart);
        p->setStateInformation (state.getData(), (int) state.getSize());

        EXPECT_LE (processFullScale (*p, 512), loudestAllowed);
        expectHolds (*p, c.expected);
    }
}

namespace
{
// When the host last saw a parameter change, from whichever thread it came.
// A restored state reaches the host again later, as the plug-in reports the
// values it took on, so the run settles before the last word.
struct ParameterTraffic : juce::AudioProcessorListener
{
    std::atomic<juce::uint32> lastChangeMs { juce::Time::getMillisecondCounter() };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { noteChange(); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { noteChange(); }
    void noteChange() { lastChangeMs = juce::Time::getMillisecondCounter(); }
    bool quietFor (juce::uint32 ms) const { return juce::Time::getMillisecondCounter() - lastChangeMs >= ms; }
};

// The message thread's part of the threaded run: opens the editor, keeps it
// up (on the private display, where it paints) for a while and closes it,
// over and over until the run's time is up; then tells the other threads to
// stop and, once they are done and the traffic has settled, ends the
// dispatch loop.
class EditorCycler : private juce::Timer
{
public:
    EditorCycler (juce::AudioPluginInstance& p, bool onScreen, juce::uint32 runMs, std::atomic<bool>& stopFlag,
                  std::function<bool()> othersDone)
        : plugin (p), showOnScreen (onScreen), endMs (juce::Time::getMillisecondCounter() + runMs), stop (stopFlag),
          othersFinished (std::move (othersDone))
    {
        startTimer (10);
    }

    int editorsOpened = 0;

private:
    static constexpr juce::uint32 openForMs = 150;

    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (editor != nullptr && now - openedAtMs >= openForMs)
            editor.reset();
        else if (editor == nullptr && now < endMs)
            open (now);

        if (now < endMs || editor != nullptr)
            return;
        stop = true;
        if (othersFinished())
        {
            stopTimer();
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }
    }

    void open (juce::uint32 now)
    {
        editor.reset (plugin.createEditorIfNeeded());
        if (editor == nullptr)
            return;
        ++editorsOpened;
        openedAtMs = now;
        if (showOnScreen)
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
        }
    }

    juce::AudioPluginInstance& plugin;
    const bool showOnScreen;
    const juce::uint32 endMs;
    std::atomic<bool>& stop;
    std::function<bool()> othersFinished;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::uint32 openedAtMs = 0;
};
} // namespace

// Processing on one thread while another moves every parameter (the host's
// bypass too) and saves and restores the state, and the message thread opens,
// paints and closes the editor. The dispatch loop runs once per process, so
// this is the only test here that pumps it.
TEST (HostTorture, ProcessingWhileOtherThreadsAutomateRestoreAndOpenEditors)
{
    const bool onScreen = VirtualDisplay::isAvailable(); // before the plug-in opens its X connection
    // The host's windows need its own connection to that display: without
    // one, JUCE's window embedding dereferences a null display.
    ASSERT_TRUE (! onScreen || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        << "the host did not reach the test's own display";
    auto p = load (48000.0, 256);
    ASSERT_NE (p, nullptr);
    p->prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false }, audioDone { false }, automationDone { false };
    std::atomic<int> blocksProcessed { 0 }, statesRestored { 0 };
    float worstPeak = 0.0f;

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random random (1);
        while (! stop)
        {
            fillFullScale (buffer, random);
            p->processBlock (buffer, midi);
            worstPeak = std::max (worstPeak, peakOf (buffer));
            ++blocksProcessed;
        }
        audioDone = true;
    });

    std::thread automation ([&]
    {
        juce::Random random (2);
        for (int round = 1; ! stop; ++round)
        {
            for (auto* parameter : p->getParameters())
                parameter->setValue (random.nextFloat());
            if (round % 16 == 0)
            {
                juce::MemoryBlock state;
                p->getStateInformation (state);
                p->setStateInformation (state.getData(), (int) state.getSize());
                ++statesRestored;
            }
            std::this_thread::yield();
        }
        automationDone = true;
    });

    // Three seconds of it; then at most five more for the traffic to settle.
    ParameterTraffic traffic;
    p->addListener (&traffic);
    const auto giveUpSettlingMs = juce::Time::getMillisecondCounter() + 8000;
    EditorCycler cycler (*p, onScreen, 3000, stop, [&]
    {
        return audioDone && automationDone
               && (traffic.quietFor (300) || juce::Time::getMillisecondCounter() > giveUpSettlingMs);
    });
    juce::MessageManager::getInstance()->runDispatchLoop();
    p->removeListener (&traffic);
    audio.join();
    automation.join();

    EXPECT_GT (blocksProcessed.load(), 0);
    EXPECT_GT (statesRestored.load(), 0);
    EXPECT_GT (cycler.editorsOpened, 1);
    EXPECT_LE (worstPeak, loudestAllowed);

    // Last word from the host, from this thread now that the others are gone.
    p->getBypassParameter()->setValueNotifyingHost (0.0f);
    apply (*p, busy);
    EXPECT_LE (processFullScale (*p, 256, 4), loudestAllowed);
    expectHolds (*p, busy);
}
