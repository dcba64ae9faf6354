// Cost of one full paint of the control surface into an image, for every
// look at both window sizes, panel closed and open, plume at full intensity.

#include "engine/ResponseModel.h"
#include "surface/KelvUI.h"

#include <benchmark/benchmark.h>

namespace
{
enum Look { light, dark, retro, off, danger, spark };
constexpr const char* lookNames[] = { "light", "dark", "retro", "off", "danger", "spark" };

struct WindowSize { int width, height; };
constexpr WindowSize windowSizes[] = { { 560, 420 }, { 700, 525 } };

// Speed 99 and vent 1 (the plume at full intensity) in HIGH mode, so the
// readout pulses and the whole drawing shakes as it does at its busiest.
void applyLook (KelvUI& ui, Look look)
{
    ui.enabled = look != off;
    ui.darkTheme = look == dark;
    ui.retroTheme = look == retro;
    ui.dangerMode = look == danger;
    ui.mode = look == spark ? 3 : 2;
    ui.speed = 99;
    ui.vent = 1.0f;
    ui.shape = 0.5f;
}

std::unique_ptr<KelvUI> makeSurface (Look look, int sizeIndex, bool panelOpen)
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
    applyLook (*ui, look);
    return ui;
}

// Arguments: look, size index (0 Small, 1 Large), panel open (0 or 1).
void paintSurface (benchmark::State& state)
{
    const auto look = (Look) state.range (0);
    const int sizeIndex = (int) state.range (1);
    auto ui = makeSurface (look, sizeIndex, state.range (2) != 0);

    juce::Image image (juce::Image::ARGB, ui->getWidth(), ui->getHeight(), true);
    for (auto _ : state)
    {
        // One 60 Hz tick of animation at speed 99 between frames.
        ui->animPhase += 0.05f;
        juce::Graphics g (image);
        ui->paintEntireComponent (g, false);
    }
    state.SetLabel (juce::String (lookNames[look]).toStdString() + (sizeIndex == 1 ? " 700x525" : " 560x420")
                    + (state.range (2) != 0 ? " panel" : ""));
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
