/*
 * Sends presses, drags, double-clicks and typed entries to a surface whose hit regions come either
 * from publishTestRegions or from a real paint, then checks the callbacks fired and the state left
 * behind. The fixture wires every callback to append a line to a log, and each test compares the
 * whole call sequence as one comma-joined string. Positions are written unshaken, and the helpers
 * add the surface's current shake offset before the handlers see them. The last test instead
 * paints once and presses the centre of each published rectangle, which ties hit-testing to what
 * painting publishes.
 */
#include "surface/SurfaceTestSupport.h"

#include <gtest/gtest.h>

using kelvaro::test::ControlledSurface;

namespace
{
// A surface with the shared test regions and a log of callbacks.
struct InteractionFixture : public ::testing::Test
{
    // Owns the surface. SetUp replaces it and destroys the previous one, so a test that calls
    // SetUp in a loop starts every case on a fresh surface.
    std::unique_ptr<ControlledSurface> fresh;
    // Non-owning pointer to the surface held in fresh, used by the helpers.
    ControlledSurface* surfacePtr = nullptr;
    std::vector<juce::String> log;

    void SetUp() override
    {
        fresh = std::make_unique<ControlledSurface>();
        surfacePtr = fresh.get();
        // Clearing the log here means calls() after each SetUp holds only the callbacks of the
        // current case.
        log.clear();
        auto& ui = **surfacePtr;
        kelvaro::test::publishTestRegions (ui);
        ui.enabled = true;
        // Vent starts at 1, so a press on the power lamp reports vent 0 unless a case changes it.
        ui.vent = 1.0f;

        // The lambdas capture this. That holds because the fixture owns the surface they are
        // stored in.
        ui.onSpeedChange = [this] (int v) { log.push_back ("speed " + juce::String (v)); };
        ui.onModeChange = [this] (int v) { log.push_back ("mode " + juce::String (v)); };
        ui.onThemeChange = [this] (int v) { log.push_back ("theme " + juce::String (v)); };
        // Floats are logged with three decimals, so vent and shape expectations read like 0.510.
        ui.onVentChange = [this] (float v) { log.push_back ("vent " + juce::String (v, 3)); };
        ui.onShapeChange = [this] (float v) { log.push_back ("shape " + juce::String (v, 3)); };
        ui.onPanelToggle = [this] { log.push_back ("panel"); };
        ui.onSizeChange = [this] (int v) { log.push_back ("size " + juce::String (v)); };
        ui.onTooltipsChange = [this] (bool v) { log.push_back (v ? "tooltips on" : "tooltips off"); };
        ui.onAbout = [this] { log.push_back ("about"); };
    }

    // Events carry shaken positions; tests speak in unshaken ones.
    juce::MouseEvent at (juce::Point<float> unshaken, juce::ModifierKeys mods = {})
    {
        return kelvaro::test::mouseEventAt (**surfacePtr, unshaken + (*surfacePtr)->computeShakeOffset(), mods);
    }
    void press (float x, float y) { (*surfacePtr)->mouseDown (at ({ x, y })); }
    void drag (float x, float y, juce::ModifierKeys mods = {}) { (*surfacePtr)->mouseDrag (at ({ x, y }, mods)); }
    // Releases at the unshaken origin; none of the expectations here depend on where the release
    // lands.
    void release() { (*surfacePtr)->mouseUp (at ({})); }

    juce::String calls() const
    {
        juce::StringArray a;
        for (auto& s : log)
            a.add (s);
        // With no callbacks the joined string is empty, which is what cases expecting "" compare
        // against.
        return a.joinIntoString (", ");
    }
};
} // namespace

TEST_F (InteractionFixture, TitleLetterEntersAndLeavesDangerMode)
{
    auto& ui = **surfacePtr;
    ui.mode = 2;
    ui.speed = 98;
    // (22, 10) is on the title's first letter. At speed 98 in mode 2 the press does nothing, and
    // at 99 it enters danger without any callback.
    press (22, 10);
    EXPECT_FALSE (ui.dangerMode);

    ui.speed = 99;
    press (22, 10);
    EXPECT_TRUE (ui.dangerMode);
    EXPECT_EQ (calls(), "");

    // Leaving danger from 140 pulls the speed back to 99, the top of the normal range, and reports
    // that change.
    ui.speed = 140;
    press (22, 10);
    EXPECT_FALSE (ui.dangerMode);
    EXPECT_EQ (ui.speed, 99);
    EXPECT_EQ (calls(), "speed 99");
}

TEST_F (InteractionFixture, PressesReachTheirCallbacks)
{
    struct Case
    {
        const char* what;
        juce::Point<float> p;
        std::function<void (KelvUI&)> setup;
        const char* expected;
    };
    const auto none = [] (KelvUI&) {};
    // Each case runs on a fresh surface with the test regions. Its setup lambda changes state
    // before the press, and the expected string is the whole log. Pressing SPARK again returns to
    // modeBeforeSpark. Pressing SPARK in danger reports speed 99 before mode 3. A disabled SPARK
    // lets the press reach the lamp beneath it. The lamp sends vent 0 from 0.5 upward and vent 1
    // below. A point exactly half way between mode buttons goes left. Panel regions answer only
    // with the panel open.
    const Case cases[] = {
        { "theme word", { 445, 10 }, none, "theme 1" },
        { "theme word in SPARK", { 445, 10 }, [] (KelvUI& u) { u.mode = 3; }, "" },
        { "SPARK lamp", { 450, 205 }, none, "mode 3" },
        { "SPARK lamp margin", { 427, 198 }, none, "mode 3" },
        { "SPARK while in SPARK", { 450, 205 }, [] (KelvUI& u) { u.mode = 3; u.modeBeforeSpark = 2; }, "mode 2" },
        { "SPARK in danger", { 450, 205 }, [] (KelvUI& u) { u.mode = 2; u.speed = 130; u.dangerMode = true; },
          "speed 99, mode 3" },
        { "SPARK while off falls through to the lamp under it", { 450, 205 },
          [] (KelvUI& u) { u.enabled = false; u.sparkRect = u.powerLampRect.withX (430); u.powerLampRect = u.sparkRect; },
          "vent 0.000" },
        { "empty SPARK lamp is never hit", { 2, 2 }, [] (KelvUI& u) { u.sparkRect = {}; }, "" },
        { "mode button", { 200, 205 }, none, "mode 1" },
        { "between buttons, nearer the right", { 180.8f, 205 }, none, "mode 1" },
        { "exactly half way", { 180.5f, 205 }, none, "mode 0" },
        { "row margin left of LOW", { 77, 199 }, none, "mode 0" },
        { "outside the row", { 75.5f, 205 }, none, "" },
        { "lamp at vent 0.5", { 400, 205 }, [] (KelvUI& u) { u.vent = 0.5f; }, "vent 0.000" },
        { "lamp at vent 0.49", { 400, 205 }, [] (KelvUI& u) { u.vent = 0.49f; }, "vent 1.000" },
        { "vent fader top", { 480, 230 }, [] (KelvUI& u) { u.vent = 0.0f; }, "vent 1.000" },
        { "duct fader middle", { 70, 290 }, none, "shape 0.500" },
        { "panel key", { 80, 100 }, none, "panel" },
        { "size selector", { 510, 405 }, none, "size 1" },
        { "size selector when large", { 510, 405 }, [] (KelvUI& u) { u.sizeIndex = 1; }, "size 0" },
        { "panel regions need the panel open", { 360, 125 }, none, "" },
        { "about", { 360, 125 }, [] (KelvUI& u) { u.panelOpen = true; }, "about" },
        { "tooltips option", { 350, 75 }, [] (KelvUI& u) { u.panelOpen = true; }, "tooltips on" },
        { "strip sets the speed", { 220, 135 }, [] (KelvUI& u) { u.panelOpen = true; }, "speed 50" },
        { "strip in danger", { 319.9f, 135 }, [] (KelvUI& u) { u.panelOpen = true; u.dangerMode = true; u.speed = 99; },
          "speed 149" },
    };

    for (const auto& c : cases)
    {
        // SetUp is called again for each case so that state and log entries from the previous case
        // do not carry over.
        SetUp();
        c.setup (**surfacePtr);
        // Every case both presses and releases, so a callback fired on release would also show up
        // in the log.
        press (c.p.x, c.p.y);
        release();
        EXPECT_EQ (calls(), juce::String (c.expected)) << c.what;
    }
}

TEST_F (InteractionFixture, FanDragFollowsTheWholeMovement)
{
    auto& ui = **surfacePtr;
    ui.speed = 40;
    // (300, 150) arms the fan drag. Each drag below is measured from this press point and the
    // start speed 40, not from the previous drag.
    press (300, 150);
    EXPECT_TRUE (ui.fanDragArmed);

    drag (300, 150 - 17); // a tenth of 170 px: +9.9 -> 10
    EXPECT_EQ (ui.speed, 50);
    drag (300, 150 - 17, juce::ModifierKeys::shiftModifier); // fine: a quarter of the same movement
    // The same 17 px with shift gives a quarter of 9.9, which is 2.475, so the speed is 40 + 2 =
    // 42.
    EXPECT_EQ (ui.speed, 42);
    drag (300, 150 + 500);
    // 500 px down clamps at 0. Each of the three distinct speeds is reported once.
    EXPECT_EQ (ui.speed, 0);
    release();
    EXPECT_EQ (calls(), "speed 50, speed 42, speed 0");

    // In danger mode 170 px upward from 99 would add 149: clamped at 149; down stops at 99.
    ui.dangerMode = true;
    ui.mode = 2;
    ui.speed = 99;
    press (300, 150);
    drag (300, 150 - 170);
    EXPECT_EQ (ui.speed, 149);
    // This drag is measured from the press point again, so it is 170 px below the press, not 340
    // px below the previous drag.
    drag (300, 150 + 170);
    EXPECT_EQ (ui.speed, 99);

    // With the panel open the press arms nothing.
    ui.panelOpen = true;
    press (300, 150);
    EXPECT_FALSE (ui.fanDragArmed);
}

TEST_F (InteractionFixture, VentDragsReportOnlyRealChanges)
{
    auto& ui = **surfacePtr;
    ui.vent = 0.5f;
    // The cases fit a 120 px vent fader from y 230 to 350, so 290 is its middle.
    press (480, 290); // middle of the fader: 0.5, no change to report
    EXPECT_EQ (calls(), "");
    // 0.48 / 120 = 0.004, which is below the 0.01 step at which a change is reported.
    drag (480, 290 - 0.48f); // 0.004
    EXPECT_EQ (calls(), "");
    drag (480, 290 - 1.2f); // 0.01 from the last reported value
    // 1.2 / 120 = 0.01 away from the last reported 0.5, so 0.510 is reported.
    EXPECT_EQ (calls(), "vent 0.510");
    release();

    // The louvres drag relatively: nothing at the press, then by height.
    log.clear();
    ui.vent = 0.2f;
    press (200, 300);
    EXPECT_EQ (calls(), "");
    drag (200, 300 - 25); // half the louvre height
    // 25 px is half the louvre height, so the vent goes from 0.2 + 0.5 to 0.7.
    EXPECT_EQ (calls(), "vent 0.700");
    release();
    // Releasing ends the vent drag.
    EXPECT_FALSE (ui.ventDragActive);
}

TEST_F (InteractionFixture, TypedValuesAreClamped)
{
    auto& ui = **surfacePtr;
    struct Case
    {
        ValueEntryTarget target;
        const char* typed;
        const char* expected;
    };
    // 671 Hz gives 0.5, as in the gesture tests. Empty text, or no target, commits nothing.
    const Case cases[] = {
        { ValueEntryTarget::duct, "2000", "shape 0.000" },
        { ValueEntryTarget::duct, "100", "shape 1.000" },
        { ValueEntryTarget::duct, "671", "shape 0.500" },
        { ValueEntryTarget::vent, "250", "vent 1.000" },
        { ValueEntryTarget::vent, "42", "vent 0.420" },
        { ValueEntryTarget::vent, "", "" },
        { ValueEntryTarget::none, "42", "" },
    };
    for (const auto& c : cases)
    {
        log.clear();
        ui.valueEntryTarget = c.target;
        ui.valueEntry.setText (c.typed, false);
        ui.commitValueEntry();
        EXPECT_EQ (calls(), juce::String (c.expected)) << c.typed;
        // Every commit, even of empty text or with no target, resets the target and hides the
        // entry.
        EXPECT_EQ (ui.valueEntryTarget, ValueEntryTarget::none);
        EXPECT_FALSE (ui.valueEntry.isVisible());
    }
}

TEST_F (InteractionFixture, DoubleClickOnAReadoutOpensTheEntry)
{
    auto& ui = **surfacePtr;
    ui.vent = 0.37f;
    ui.shape = 1.0f;
    // 0.37 is shown as the whole percent 37, and the entry box is placed at (468, 336) with size
    // 32 × 15.
    ui.mouseDoubleClick (at ({ 480, 345 })); // vent readout zone: 338 .. 349
    EXPECT_EQ (ui.valueEntryTarget, ValueEntryTarget::vent);
    EXPECT_EQ (ui.valueEntry.getText(), "37");
    EXPECT_EQ (ui.valueEntry.getBounds(), juce::Rectangle<int> (468, 336, 32, 15));
    EXPECT_TRUE (ui.valueEntry.isVisible());

    ui.cancelValueEntry();
    ui.mouseDoubleClick (at ({ 480, 349.5f })); // the last pixel row is not part of the zone
    // After the cancel, the miss leaves no target.
    EXPECT_EQ (ui.valueEntryTarget, ValueEntryTarget::none);

    // An empty VENT fader falls through to the DUCT test.
    ui.ventRect = {};
    // Shape 1 is shown as its hertz, 300.
    ui.mouseDoubleClick (at ({ 70, 340 }));
    EXPECT_EQ (ui.valueEntryTarget, ValueEntryTarget::duct);
    EXPECT_EQ (ui.valueEntry.getText(), "300");
}

// The handlers hit-test what painting publishes: after one real paint, a press
// in the middle of each painted control reaches its callback.
TEST (SurfaceInteractionAfterPaint, PressesOnPaintedControls)
{
    // Each theme is painted before any press, because the rectangles being pressed are the ones
    // the paint publishes.
    for (int theme = 0; theme < 3; ++theme)
    {
        ControlledSurface surface;
        auto& ui = *surface;
        ui.enabled = true;
        ui.vent = 1.0f;
        ui.darkTheme = theme == 1;
        ui.retroTheme = theme == 2;
        kelvaro::test::render (ui);

        std::vector<juce::String> log;
        ui.onModeChange = [&] (int m) { log.push_back ("mode " + juce::String (m)); };
        ui.onVentChange = [&] (float v) { log.push_back ("vent " + juce::String (v, 2)); };
        ui.onShapeChange = [&] (float v) { log.push_back ("shape " + juce::String (v, 2)); };
        ui.onPanelToggle = [&] { log.push_back ("panel"); };

        const auto press = [&] (juce::Rectangle<float> r)
        {
            ASSERT_FALSE (r.isEmpty());
            // mouseDown gets the shake offset added, so the hit lands on the centre of the painted
            // rectangle.
            ui.mouseDown (kelvaro::test::mouseEventAt (ui, r.getCentre() + ui.computeShakeOffset()));
            ui.mouseUp (kelvaro::test::mouseEventAt (ui, r.getCentre()));
        };
        press (ui.modeRects[2]);
        press (ui.sparkRect);
        press (ui.powerLampRect);
        press (ui.ductRect);
        press (ui.panelButtonRect);
        // Expected in order: mode button 2, SPARK, the power lamp taking vent from 1 to 0, the
        // duct fader centre at 0.5, and the panel key.
        EXPECT_EQ (juce::StringArray (log.data(), (int) log.size()).joinIntoString (", "),
                   "mode 2, mode 3, vent 0.00, shape 0.50, panel")
            << "theme " << theme;

        // With the panel open, its regions exist after the next paint.
        kelvaro::test::render (ui);
        // The panel is open after the press even though onPanelToggle here only logs, so the
        // surface itself toggles panelOpen.
        EXPECT_TRUE (ui.panelOpen);
        EXPECT_FALSE (ui.stripRect.isEmpty());
        EXPECT_FALSE (ui.presetRect.isEmpty());
    }
}
