/*
 * Checks the editor window against its processor. It covers layout and timer set-up on opening,
 * each surface callback becoming one clamped host gesture, the response curve using the engine's
 * sample rate, and the sync step that copies parameter values into the surface. The EditorWindow
 * fixture opens one editor and attaches a HostLog to the processor in SetUp, then undoes both in
 * reverse order in TearDown before the base fixture deletes the scratch folder. Sync is run
 * directly through timerCallback or syncFromParameters instead of waiting for the timer.
 */
#include "editor/EditorTestSupport.h"
#include "engine/ResponseModel.h"
#include "plugin/ParameterLayout.h"
#include "support/TestHelpers.h"
#include "surface/SurfaceTestSupport.h"

#include <functional>
#include <vector>

using kelvaro::test::plainValue;
using kelvaro::test::setPlain;
namespace params = kelvaro::params;

namespace
{
class EditorWindow : public kelvaro::test::EditorFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because it creates the folder that openEditor hands to
        // the editor.
        EditorFixture::SetUp();
        editor = openEditor();
        processor.addListener (&log);
    }

    void TearDown() override
    {
        // log is a member of this class and dies before the base's processor, so the listener has
        // to be detached before then.
        processor.removeListener (&log);
        editor.reset();
        EditorFixture::TearDown();
    }

    KelvUI& surface() { return editor->getSurface(); }

    int indexOf (const char* id) { return processor.parameters.getParameter (id)->getParameterIndex(); }

    kelvaro::test::HostLog log;
    std::unique_ptr<Kelvaro2AudioProcessorEditor> editor;
};
} // namespace

TEST_F (EditorWindow, OpensWithTheSurfaceFillingItAndPolls30TimesASecond)
{
    // The only child is the surface.
    EXPECT_EQ (editor->getNumChildComponents(), 1);
    EXPECT_EQ (surface().getParentComponent(), editor.get());
    EXPECT_TRUE (surface().isVisible());
    EXPECT_EQ (surface().getBounds(), editor->getLocalBounds());
    EXPECT_FALSE (surface().panelOpen);
    EXPECT_EQ (surface().selectedPreset, -1);
    EXPECT_TRUE (editor->isTimerRunning());
    // Integer division makes this 33 ms.
    EXPECT_EQ (editor->getTimerInterval(), 1000 / 30);
    EXPECT_FALSE (editor->isResizable());

    // The editor's own paint leaves everything to the surface.
    juce::Image image (juce::Image::ARGB, 560, 420, true);
    juce::Graphics g (image);
    editor->paint (g);
    // The image starts cleared, so a still-transparent pixel shows that the editor drew nothing of
    // its own.
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0u);
}

TEST_F (EditorWindow, EachSurfaceChangeIsOneClampedHostGesture)
{
    struct Case
    {
        const char* id;
        std::function<void (KelvUI&)> gesture;
        float expectedPlain;
    };
    // Each case pushes a value inside or outside the range, and the expected plain value is the
    // clamped one: speed 200 becomes 149, mode 7 becomes 3, theme 9 becomes 2.
    const Case cases[] = {
        { params::speed, [] (KelvUI& s) { s.onSpeedChange (42); }, 42.0f },
        { params::speed, [] (KelvUI& s) { s.onSpeedChange (200); }, 149.0f },
        { params::speed, [] (KelvUI& s) { s.onSpeedChange (-5); }, 0.0f },
        { params::mode, [] (KelvUI& s) { s.onModeChange (2); }, 2.0f },
        { params::mode, [] (KelvUI& s) { s.onModeChange (7); }, 3.0f },
        { params::mode, [] (KelvUI& s) { s.onModeChange (-1); }, 0.0f },
        { params::theme, [] (KelvUI& s) { s.onThemeChange (1); }, 1.0f },
        { params::theme, [] (KelvUI& s) { s.onThemeChange (9); }, 2.0f },
        { params::vent, [] (KelvUI& s) { s.onVentChange (0.25f); }, 0.25f },
        { params::vent, [] (KelvUI& s) { s.onVentChange (1.5f); }, 1.0f },
        { params::vent, [] (KelvUI& s) { s.onVentChange (-0.5f); }, 0.0f },
        { params::shape, [] (KelvUI& s) { s.onShapeChange (0.5f); }, 0.5f },
        { params::shape, [] (KelvUI& s) { s.onShapeChange (3.0f); }, 1.0f },
    };
    for (const auto& c : cases)
    {
        // Cleared on every round, so only this case's events are compared.
        log.events.clear();
        c.gesture (surface());
        const int index = indexOf (c.id);
        // The host sees the clamped value in normalised form, converted by the parameter itself.
        const float normalised = processor.parameters.getParameter (c.id)->convertTo0to1 (c.expectedPlain);
        const std::vector<juce::String> expected { "begin " + juce::String (index),
                                                   "set " + juce::String (index) + " " + juce::String (normalised, 4),
                                                   "end " + juce::String (index) };
        EXPECT_EQ (log.events, expected) << c.id << " -> " << c.expectedPlain;
        EXPECT_FLOAT_EQ (plainValue (processor, c.id), c.expectedPlain) << c.id;
    }
}

TEST_F (EditorWindow, ResponseUsesTheEngineSampleRateAndVentIsRaw)
{
    // With the engine at 96 kHz, the surface's curve must match a 96 kHz computation and not a
    // 44.1 kHz one.
    processor.prepareToPlay (96000.0, 256);
    const double freqs[] = { 100.0, 8000.0, 20000.0 };
    double viaSurface[3] {}, direct[3] {}, at44k[3] {};
    surface().getResponse (freqs, viaSurface, 3, 99, params::high, 0.3f);
    computeResponse (96000.0, 99, params::high, 0.3f, freqs, direct, 3);
    computeResponse (44100.0, 99, params::high, 0.3f, freqs, at44k, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ (viaSurface[i], direct[i]);
    // At 20 kHz the two rates differ, so the equality above is not a coincidence.
    EXPECT_GT (std::abs (direct[2] - at44k[2]), 1.0e-3);

    setPlain (processor, params::vent, 0.37f);
    // getVent returns the plain vent value, read without sending anything to the host.
    EXPECT_FLOAT_EQ (surface().getVent(), plainValue (processor, params::vent));
    EXPECT_TRUE (log.events.size() == 1); // only the test's own change: reading is silent
}

TEST_F (EditorWindow, SyncClampsSpeedToTheRangeOfTheCurrentState)
{
    struct Case
    {
        bool danger;
        float hostSpeed;
        int shown;
    };
    // Outside danger mode, speeds above 99 show as 99. In danger mode, speeds below 99 are raised
    // to 99, and speeds up to 149 show as they are.
    const Case cases[] = { { false, 42, 42 }, { false, 120, 99 }, { true, 20, 99 }, { true, 130, 130 }, { true, 149, 149 } };
    for (const auto& c : cases)
    {
        surface().dangerMode = c.danger;
        setPlain (processor, params::speed, c.hostSpeed);
        // Calling the timer callback directly runs the same sync the timer would.
        editor->timerCallback();
        EXPECT_EQ (surface().speed, c.shown) << c.danger << " " << c.hostSpeed;
    }
}

TEST_F (EditorWindow, SyncMirrorsThemeVentShapeAndEnabled)
{
    // Theme 0 sets neither flag, theme 1 sets darkTheme only, and theme 2 sets retroTheme only.
    const std::pair<int, std::pair<bool, bool>> themes[] = { { 0, { false, false } }, { 1, { true, false } }, { 2, { false, true } } };
    for (const auto& [theme, flags] : themes)
    {
        setPlain (processor, params::theme, (float) theme);
        editor->syncFromParameters();
        EXPECT_EQ (surface().darkTheme, flags.first) << theme;
        EXPECT_EQ (surface().retroTheme, flags.second) << theme;
    }

    setPlain (processor, params::vent, 0.62f);
    setPlain (processor, params::shape, 0.3f);
    setPlain (processor, params::enabled, 0.0f);
    editor->syncFromParameters();
    // Vent and shape are copied as plain values, and enabled 0 clears the surface's flag.
    EXPECT_FLOAT_EQ (surface().vent, 0.62f);
    EXPECT_FLOAT_EQ (surface().shape, 0.3f);
    EXPECT_FALSE (surface().enabled);

    setPlain (processor, params::enabled, 1.0f);
    editor->syncFromParameters();
    EXPECT_TRUE (surface().enabled);
}

TEST_F (EditorWindow, SyncPassesANewSampleRateOnToTheCurve)
{
    setPlain (processor, params::speed, 99.0f);
    processor.prepareToPlay (48000.0, 512);
    editor->syncFromParameters();
    CurveValues before;
    surface().evaluateResponse (before);

    processor.prepareToPlay (22050.0, 512);
    editor->syncFromParameters();
    CurveValues shown, expected;
    surface().evaluateResponse (shown);
    // The expected curve is computed from the surface's own state at 22050 Hz, so a match proves
    // the new rate reached the curve through sync.
    computeResponse (22050.0, surface().speed, surface().mode, surface().shape, curveFrequencies().data(),
                     expected.data(), curvePointCount);
    EXPECT_TRUE (shown == expected);
    EXPECT_FALSE (shown == before) << "the rates should give different curves";
}

TEST_F (EditorWindow, SyncRemembersTheModeBeforeSpark)
{
    // modeBeforeSpark changes only when spark is entered, taking the mode that was shown just
    // before. Staying in spark or moving between other modes leaves it alone, and it holds its
    // starting 0 until the first spark.
    const std::pair<int, int> steps[] = {
        // host mode, expected modeBeforeSpark afterwards
        { params::high, 0 }, { params::spark, params::high }, { params::spark, params::high },
        { params::low, params::high }, { params::med, params::high }, { params::spark, params::med },
    };
    for (const auto& [hostMode, before] : steps)
    {
        setPlain (processor, params::mode, (float) hostMode);
        editor->syncFromParameters();
        EXPECT_EQ (surface().mode, hostMode);
        EXPECT_EQ (surface().modeBeforeSpark, before) << "after mode " << hostMode;
    }
}

TEST_F (EditorWindow, PaintsHeadlessAtBothSizes)
{
    // Size index 1 is 700 wide and index 0 is 560 wide. The larger size is rendered first, so the
    // second render checks the switch back.
    for (int index : { 1, 0 })
    {
        editor->setWindowSize (index);
        const auto image = kelvaro::test::render (*editor);
        EXPECT_EQ (image.getWidth(), index == 1 ? 700 : 560);
        // The Light frame's background, where nothing else is drawn.
        EXPECT_EQ (image.getPixelAt (3, 3).getARGB(), 0xffe9edf2u);
        // unitRect is laid out at both sizes.
        EXPECT_FALSE (surface().unitRect.isEmpty());
    }
}
