// Cost of painting the control surface into an image, for every look at both
// window sizes, panel closed and open: one full paint with the plume at full
// intensity, and the average frame of a run of animation as the 60 Hz timer
// advances it, at the busiest setting and at a typical one.

#include "engine/ResponseModel.h"
#include "surface/KelvUI.h"

#include <benchmark/benchmark.h>

namespace
{
enum Look { light, dark, retro, off, danger, spark };
constexpr const char* lookNames[] = { "light", "dark", "retro", "off", "danger", "spark" };

struct WindowSize { int width, height; };
constexpr WindowSize windowSizes[] = { { 560, 420 }, { 700, 525 } };

// Busiest: speed 99 and vent 1 (the plume at full intensity) in HIGH mode, so
// the readout pulses and the whole drawing shakes; the animated rows take
// the danger look to the top, 149. Typical: speed 60 in MED with vent 0.7,
// below every shake (danger: 110, which shakes).
enum Setting { busiest, typical, singleFrame };

void applyLook (KelvUI& ui, Look look, Setting setting)
{
    ui.enabled = look != off;
    ui.darkTheme = look == dark;
    ui.retroTheme = look == retro;
    ui.dangerMode = look == danger;
    ui.mode = look == spark ? 3 : (setting == typical ? 1 : 2);
    ui.speed = setting == typical ? 60 : 99;
    if (look == danger && setting != singleFrame)
        ui.speed = setting == busiest ? 149 : 110;
    ui.vent = setting == typical ? 0.7f : 1.0f;
    ui.shape = 0.5f;
}

std::unique_ptr<KelvUI> makeSurface (Look look, int sizeIndex, bool panelOpen, Setting setting)
{
    SurfaceSources sources;
    sources.particleSeed = 1234;
    sources.runAnimationTimer = false;
    auto ui = std::make_unique<KelvUI> (std::move (sources));

    const auto size = windowSizes[sizeIndex];
    ui->setSize (size.width, size.height);
    ui->sizeIndex = sizeIndex;
    ui->panelOpen = panelOpen;
    ui->getResponse = [] (const double* freqs, double* mags, int n, int speed, int mode, float shape)
    { computeResponse (48000.0, speed, mode, shape, freqs, mags, n); };
    ui->getVent = [] { return 1.0f; };
    applyLook (*ui, look, setting);
    return ui;
}

juce::String caseLabel (Look look, int sizeIndex, bool panelOpen)
{
    return juce::String (lookNames[look]) + (sizeIndex == 1 ? " 700x525" : " 560x420") + (panelOpen ? " panel" : "");
}

// Arguments: look, size index (0 Small, 1 Large), panel open (0 or 1).
void paintSurface (benchmark::State& state)
{
    const auto look = (Look) state.range (0);
    const int sizeIndex = (int) state.range (1);
    auto ui = makeSurface (look, sizeIndex, state.range (2) != 0, singleFrame);

    juce::Image image (juce::Image::ARGB, ui->getWidth(), ui->getHeight(), true);
    for (auto _ : state)
    {
        // One 60 Hz tick of animation at speed 99 between frames.
        ui->animPhase += 0.05f;
        juce::Graphics g (image);
        ui->paintEntireComponent (g, false);
    }
    state.SetLabel (caseLabel (look, sizeIndex, state.range (2) != 0).toStdString());
}

// Arguments: look, size index, panel open, setting (0 busiest, 1 typical).
// Each iteration is one frame: a tick of the surface's own 60 Hz timer
// callback (phase, tooltip timing), then a paint of the whole window. The
// time shown is the average frame; frames are counted per second of CPU.
void paintAnimation (benchmark::State& state)
{
    const auto look = (Look) state.range (0);
    const int sizeIndex = (int) state.range (1);
    const bool panelOpen = state.range (2) != 0;
    const auto setting = (Setting) state.range (3);
    auto ui = makeSurface (look, sizeIndex, panelOpen, setting);

    // An opaque window's backing image has no alpha (JUCE's software peers
    // make it RGB), so frames go into that format, as in a real window.
    juce::Image image (juce::Image::RGB, ui->getWidth(), ui->getHeight(), true);
    for (auto _ : state)
    {
        ui->timerCallback();
        juce::Graphics g (image);
        ui->paintEntireComponent (g, false);
    }
    state.SetLabel ((caseLabel (look, sizeIndex, panelOpen) + (setting == busiest ? " busiest" : " typical")).toStdString());
}

void animationCases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "look", "large", "panel", "typical" });
    for (int setting = busiest; setting <= typical; ++setting)
        for (int look = light; look <= spark; ++look)
            for (int large = 0; large < 2; ++large)
                for (int panel = 0; panel < 2; ++panel)
                    b->Args ({ look, large, panel, setting });
}

void paintCases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "look", "large", "panel" });
    for (int look = light; look <= spark; ++look)
        for (int large = 0; large < 2; ++large)
            for (int panel = 0; panel < 2; ++panel)
                b->Args ({ look, large, panel });
}
} // namespace

BENCHMARK (paintSurface)->Apply (paintCases)->Unit (benchmark::kMillisecond);
// At least a second of animation (60 frames) per case.
BENCHMARK (paintAnimation)->Apply (animationCases)->Unit (benchmark::kMillisecond)->MinTime (1.0)->MeasureProcessCPUTime();
