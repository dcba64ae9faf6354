// The kept picture of the surface's still layer: every change of what it
// shows appears on the very next frame, exactly as a surface that never kept
// a picture draws it, and animation alone never redraws it.

#include "engine/ResponseModel.h"
#include "surface/SurfaceTestSupport.h"

#include <gtest/gtest.h>

using kelvaro::test::ControlledSurface;
using kelvaro::test::samePixels;

namespace
{
// A surface at rest: Light, LOW at speed 60 with vent 0.7, below every shake.
struct RestingSurface
{
    // Each RestingSurface owns its own surface, so the kept and fresh surfaces in a test share
    // nothing but process-wide settings such as the default typeface.
    ControlledSurface surface;
    // Read back through getVent, so changing it moves the host's vent without touching the
    // surface's own vent field.
    float hostVent = 0.7f;
    // Read by getResponse on every call, so changing it alone gives the surface no sign that the
    // curve is stale; the sample-rate change also calls responseSourceChanged.
    double sampleRate = 48000.0;

    // Both lambdas capture this, so a RestingSurface must stay where it was built; copying or
    // moving it would leave them reading the old object's hostVent and sampleRate.
    RestingSurface()
    {
        auto& ui = *surface;
        ui.enabled = true;
        ui.speed = 60;
        ui.mode = 0;
        ui.vent = 0.7f;
        ui.shape = 0.35f;
        ui.animPhase = 2.3f;
        ui.presetList = { { "SUBTLE AIR" }, { "ICE BLAST" } };
        ui.selectedPreset = 0;
        ui.getVent = [this] { return hostVent; };
        ui.getResponse = [this] (const double* freqs, double* mags, int n, int speed, int mode, float shape)
        { computeResponse (sampleRate, speed, mode, shape, freqs, mags, n); };
    }

    // Gives the KelvUI itself, so the cases write (*s).field and pass *s to paintAt.
    KelvUI& operator*() { return *surface; }
};

// Paints one frame into a cleared ARGB image, with the size rounded from the window times the
// scale (560 by 420 at scale 2 gives 1120 by 840), so the surface draws as it would on a denser
// display.
juce::Image paintAt (KelvUI& ui, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) ui.getWidth() * scale),
                       juce::roundToInt ((float) ui.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    ui.paintEntireComponent (g, false);
    return image;
}

// Sets a value on the default look-and-feel, which every surface in the process sees, so a case
// that calls it must restore it through undo.
void useDefaultSans (const juce::String& name)
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (name);
}

struct Change
{
    const char* what;
    // Applied to both the kept and the fresh surface, so both start from the same state before the
    // change.
    std::function<void (RestingSurface&)> before; // the state the first frame shows
    std::function<void (RestingSurface&)> change;
    // The scale of the frame after the change; the first frame is always painted at 1.
    float scale = 1.0f;
    // Runs once both frames after the change are painted, to put process-wide state back for the
    // cases that follow.
    std::function<void()> undo = {};
};

const Change changes[] = {
    { "speed", {}, [] (auto& s) { (*s).speed = 61; } },
    { "mode", {}, [] (auto& s) { (*s).mode = 1; } },
    { "Dark theme", {}, [] (auto& s) { (*s).darkTheme = true; } },
    { "Retro theme", {}, [] (auto& s) { (*s).retroTheme = true; } },
    { "vent", {}, [] (auto& s) { (*s).vent = 0.4f; } },
    { "duct", {}, [] (auto& s) { (*s).shape = 0.8f; } },
    { "switched off", {}, [] (auto& s) { (*s).enabled = false; } },
    { "SPARK", {}, [] (auto& s) { (*s).mode = 3; } },
    { "danger mode", {}, [] (auto& s) { (*s).dangerMode = true; (*s).speed = 120; } },
    { "into a shaking state", {}, [] (auto& s) { (*s).mode = 2; (*s).speed = 99; } },
    { "out of a shaking state", [] (auto& s) { (*s).mode = 2; (*s).speed = 99; }, [] (auto& s) { (*s).mode = 0; (*s).speed = 60; } },
    { "panel opened", {}, [] (auto& s) { (*s).panelOpen = true; } },
    { "panel closed", [] (auto& s) { (*s).panelOpen = true; }, [] (auto& s) { (*s).panelOpen = false; } },
    { "tooltips option", [] (auto& s) { (*s).panelOpen = true; }, [] (auto& s) { (*s).tooltipsEnabled = true; } },
    { "preset chosen", [] (auto& s) { (*s).panelOpen = true; }, [] (auto& s) { (*s).selectedPreset = 1; } },
    { "preset renamed", [] (auto& s) { (*s).panelOpen = true; }, [] (auto& s) { (*s).presetList[0].name = "MINE"; } },
    { "vent moved by the host", [] (auto& s) { (*s).panelOpen = true; }, [] (auto& s) { s.hostVent = 0.1f; } },
    { "sample rate (curve)", [] (auto& s) { (*s).panelOpen = true; },
      [] (auto& s) { s.sampleRate = 11025.0; (*s).responseSourceChanged(); } },
    { "window size", {}, [] (auto& s) { (*s).sizeIndex = 1; (*s).setSize (700, 525); } },
    { "tooltip shown", {}, [] (auto& s)
      { auto& ui = *s; ui.tooltipsEnabled = true; ui.tooltipVisible = true; ui.tooltipText = "Vent"; ui.lastMousePos = { 300, 300 }; } },
    { "typed-value entry", {}, [] (auto& s)
      { auto& ui = *s; ui.valueEntry.setBounds (460, 350, 40, 16); ui.valueEntry.setText ("55"); ui.valueEntry.setVisible (true); } },
    { "default typeface", {}, [] (auto&) { useDefaultSans ("DejaVu Serif"); }, 1.0f, [] { useDefaultSans ({}); } },
    { "display scale", {}, [] (auto&) {}, 2.0f },
};

// The kept surface paints a frame before the change, so it can hold a picture; the fresh one is
// first painted only after the change, so it shows what the surface draws with nothing kept.
TEST (StillLayer, EveryChangeShowsOnTheNextFrameAsAFreshSurfaceDrawsIt)
{
    for (const auto& c : changes)
    {
        RestingSurface kept;
        if (c.before)
            c.before (kept);
        const auto first = paintAt (*kept);
        c.change (kept);
        const auto next = paintAt (*kept, c.scale);

        RestingSurface fresh;
        if (c.before)
            c.before (fresh);
        c.change (fresh);
        const auto expected = paintAt (*fresh, c.scale);

        // Undoing before the checks means a failing case still leaves the default typeface
        // restored for the rest.
        if (c.undo)
            c.undo();

        EXPECT_TRUE (samePixels (next, expected)) << c.what;
        // Without this check, a change that drew nothing different would pass the first check even
        // if the kept picture were never refreshed.
        EXPECT_FALSE (samePixels (next, first)) << c.what << " changed nothing on screen";
    }
}

// Each tick moves animPhase, and a fresh surface set to the same look and phase must give the same
// picture, while the still layer is drawn only on the first of the 12 frames and reused after.
TEST (StillLayer, AnimationAloneDrawsTheStillLayerOnceAndMatchesFreshFrames)
{
    for (int look = 0; look < 4; ++look) // Light, Dark, Retro, SPARK
    {
        RestingSurface kept;
        (*kept).darkTheme = look == 1;
        (*kept).retroTheme = look == 2;
        (*kept).mode = look == 3 ? 3 : 0;

        for (int frame = 0; frame < 12; ++frame)
        {
            (*kept).timerCallback();
            const auto shown = paintAt (*kept);

            // The fresh surface never ticks; copying animPhase is what puts it on the same frame
            // as the kept one.
            RestingSurface fresh;
            (*fresh).darkTheme = (*kept).darkTheme;
            (*fresh).retroTheme = (*kept).retroTheme;
            (*fresh).mode = (*kept).mode;
            (*fresh).animPhase = (*kept).animPhase;
            ASSERT_TRUE (samePixels (shown, paintAt (*fresh))) << "look " << look << ", frame " << frame;
        }
        EXPECT_EQ ((*kept).getStillLayer().redrawCount(), 1) << "look " << look;
        // 560 times 420 pixels at 3 bytes each is 705,600 bytes: one picture the size of the
        // window.
        EXPECT_EQ ((*kept).getStillLayer().bytesHeld(), (size_t) (560 * 420 * 3)) << "one window-sized picture";
        // Twice the still layer, 1,411,200 bytes: the still picture plus a second one the frame is
        // composed in.
        EXPECT_EQ ((*kept).pictureBytesHeld(), (size_t) (2 * 560 * 420 * 3)) << "and one to put frames together in";
    }
}

// Six ticks and paints per round; the response is computed once when the curve is first drawn or
// after a change, and never again while nothing changes.
TEST (StillLayer, TheCurveAsksForTheResponseOncePerChange)
{
    RestingSurface s;
    auto& ui = *s;
    ui.panelOpen = true;
    int asked = 0;
    // Counts each call but still computes the real response, so the curve drawn is the same as
    // without counting.
    ui.getResponse = [&s, &asked] (const double* freqs, double* mags, int n, int speed, int mode, float shape)
    {
        ++asked;
        computeResponse (s.sampleRate, speed, mode, shape, freqs, mags, n);
    };
    // Resets the count each round, so each check sees only that round's six frames.
    const auto askedOverFrames = [&]
    {
        asked = 0;
        for (int frame = 0; frame < 6; ++frame)
        {
            ui.timerCallback();
            paintAt (ui);
        }
        return asked;
    };

    EXPECT_EQ (askedOverFrames(), 1) << "animation alone";
    ui.shape = 0.8f;
    EXPECT_EQ (askedOverFrames(), 1) << "after the duct moved";
    ui.responseSourceChanged();
    EXPECT_EQ (askedOverFrames(), 1) << "after the source changed";
    EXPECT_EQ (askedOverFrames(), 0) << "nothing changed";
}

// In each of these states something moves on screen every frame, so the surface keeps no still
// picture and redrawCount stays 0 across the three frames.
TEST (StillLayer, MovingStatesKeepNoPicture)
{
    // Vent 0 stops every shake, leaving only the pulses.
    struct Moving { const char* what; int speed, mode; bool danger; float vent; };
    const Moving states[] = {
        { "HIGH above its knee shakes", 60, 2, false, 1.0f },
        { "the readout pulses at the top of HIGH", 95, 2, false, 0.0f },
        { "the readout blinks in danger mode, switched off", 120, 0, true, 0.0f },
        { "the danger body pulses", 120, 0, true, 0.0f },
    };
    for (const auto& m : states)
    {
        RestingSurface s;
        (*s).speed = m.speed;
        (*s).mode = m.mode;
        (*s).dangerMode = m.danger;
        (*s).vent = m.vent;
        (*s).enabled = std::string (m.what).find ("switched off") == std::string::npos;
        for (int frame = 0; frame < 3; ++frame)
        {
            (*s).timerCallback();
            paintAt (*s);
        }
        EXPECT_EQ ((*s).getStillLayer().redrawCount(), 0) << m.what;
    }
}
// The 60 Hz tick repaints only when some pixel depends on the phase; where
// it says none does, frames at other phases are the same picture.
TEST (StillLayer, TicksRepaintOnlyWhenThePictureMovesWithThePhase)
{
    // moves is the answer pictureMovesWithPhase must give, and also whether seven ticks must
    // change the picture.
    struct Case { const char* what; bool moves; int speed, mode; float vent; bool dark, retro, enabled, danger, panel; };
    const Case cases[] = {
        { "speed 0", false, 0, 0, 1.0f, false, false, true, false, false },
        { "speed 0, Dark, panel open", false, 0, 1, 1.0f, true, false, true, false, true },
        { "speed 0, Retro", false, 0, 2, 1.0f, false, true, true, false, false },
        { "SPARK at speed 0", false, 0, 3, 1.0f, false, false, true, false, false },
        { "vent closed", false, 60, 0, 0.0f, false, false, true, false, false },
        { "switched off below the shake", false, 60, 0, 1.0f, false, false, false, false, false },
        { "plume", true, 60, 0, 0.7f, false, false, true, false, false },
        { "sparks without a plume", true, 1, 3, 0.3f, false, false, true, false, false },
        { "shake", true, 99, 2, 1.0f, false, false, false, false, false },
        { "pulsing readout, vent closed", true, 95, 2, 0.0f, false, false, true, false, false },
        { "danger, vent closed", true, 120, 0, 0.0f, false, false, true, true, false },
    };
    for (const auto& c : cases)
    {
        RestingSurface s;
        auto& ui = *s;
        ui.speed = c.speed;
        ui.mode = c.mode;
        ui.vent = c.vent;
        ui.darkTheme = c.dark;
        ui.retroTheme = c.retro;
        ui.enabled = c.enabled;
        ui.dangerMode = c.danger;
        ui.panelOpen = c.panel;
        EXPECT_EQ (ui.pictureMovesWithPhase(), c.moves) << c.what;

        // Seven ticks move the phase by at least 0.07 even at speed 0, so a picture that depends
        // on the phase would show it.
        const auto first = paintAt (ui);
        for (int tick = 0; tick < 7; ++tick)
            ui.timerCallback();
        const bool same = samePixels (first, paintAt (ui));
        EXPECT_EQ (same, ! c.moves) << c.what;
    }
}
// While the still layer is kept, a tick asks to repaint only where the
// plume and sparks were and will be; every pixel that differs between the
// frames lies inside that region, and repainting just the region gives the
// whole new frame.
TEST (StillLayer, ATickRepaintsOnlyWhereThePlumeAndSparksMove)
{
    // Look 4 is HIGH at the resting speed 60, which shakes; the other looks are below every shake.
    struct Case { const char* what; int look; bool shakes; };
    const Case cases[] = {
        { "Light", 0, false }, { "Dark", 1, false }, { "Retro", 2, false }, { "SPARK", 3, false },
        { "HIGH above its knee", 4, true },
    };
    for (const auto& c : cases)
    {
        RestingSurface s;
        auto& ui = *s;
        ui.darkTheme = c.look == 1;
        ui.retroTheme = c.look == 2;
        ui.mode = c.look == 3 ? 3 : (c.look == 4 ? 2 : 0);

        int changedPixels = 0;
        for (int frame = 0; frame < 6; ++frame)
        {
            // The frame before the tick stands in for what the window shows before it repaints the
            // region.
            const auto before = paintAt (ui);
            ui.timerCallback();
            const auto region = ui.getLastTickRegion();

            // As a window repaints: only the region, over the last frame.
            auto repainted = before.createCopy();
            {
                juce::Graphics g (repainted);
                g.reduceClipRegion (region);
                ui.paintEntireComponent (g, false);
            }
            const auto after = paintAt (ui);
            // The region repainted over the old frame must equal a full paint, so nothing outside
            // the region needed redrawing.
            EXPECT_TRUE (samePixels (repainted, after)) << c.what << ", frame " << frame;

            if (c.shakes)
            {
                // While shaking, the whole surface moves, so the region must be the whole window.
                EXPECT_EQ (region, ui.getLocalBounds()) << c.what;
                continue;
            }
            // The plume and sparks must fit in less than half the window's area, or keeping the
            // region would save little.
            EXPECT_LT (region.getWidth() * region.getHeight(), ui.getWidth() * ui.getHeight() / 2) << c.what;

            const juce::Image::BitmapData a (before, juce::Image::BitmapData::readOnly), b (after, juce::Image::BitmapData::readOnly);
            int outside = 0, inside = 0;
            for (int y = 0; y < before.getHeight(); ++y)
                for (int x = 0; x < before.getWidth(); ++x)
                    if (a.getPixelColour (x, y) != b.getPixelColour (x, y))
                        ++(region.contains (x, y) ? inside : outside);
            // Any pixel changed outside the region would stay stale on a real window.
            EXPECT_EQ (outside, 0) << c.what << ", frame " << frame;
            changedPixels += inside;
        }
        // Without some changed pixel, the region checks above would pass even if the plume never
        // moved.
        EXPECT_TRUE (c.shakes || changedPixels > 0) << c.what << ": the plume never moved";
    }
}
} // namespace
