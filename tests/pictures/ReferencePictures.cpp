/*
 * Builds the table of states the reference pictures are made from, names each picture, sets up a
 * surface for a state and measures how far two pictures differ. referenceStates walks looks,
 * sizes, panel and two variants in a fixed nesting and derives speed, mode, vent and phase from
 * the running index n, so the table and its file names are the same on every run. makeSurface pins
 * every source of variation (clock, particle seed, timer) so a state always paints the same
 * picture, and compare is the measure both the picture writer and the test use.
 */
#include "pictures/ReferencePictures.h"

#include "engine/ResponseModel.h"

#include <cmath>

namespace kelvaro::pictures
{
namespace
{
// Indexed by (int) Look in fileNameFor, so the order must follow the enum.
constexpr const char* lookNames[] = { "light", "dark", "retro", "off", "danger", "spark" };
constexpr Look allLooks[] = { Look::light, Look::dark, Look::retro, Look::off, Look::danger, Look::spark };
// Danger states take their speeds only from dangerSpeeds; every other look takes them from
// ordinarySpeeds.
constexpr int ordinarySpeeds[] = { 0, 60, 85, 99 };
constexpr int dangerSpeeds[] = { 130, 149 };
constexpr juce::int64 particleSeed = 1234;

struct WindowSize { int width, height; };
// Indexed by PictureState::sizeIndex, so only 0 and 1 are valid.
constexpr WindowSize windowSizes[] = { { 560, 420 }, { 700, 525 } };
} // namespace

// Six looks × two sizes × two panels × two variants gives 48 states; n runs from 0 to 47 and
// advances by 8 per look.
std::vector<PictureState> referenceStates()
{
    std::vector<PictureState> states;
    int n = 0;
    for (auto look : allLooks)
        for (int sizeIndex = 0; sizeIndex < 2; ++sizeIndex)
            for (int panel = 0; panel < 2; ++panel)
                for (int variant = 0; variant < 2; ++variant, ++n)
                {
                    const bool danger = look == Look::danger;
                    // For danger (n 32 to 39) each pair gets both speeds: n 32 gives 16 % 2 = 0,
                    // 130; n 33 gives (16 + 1) % 2 = 1, 149. Otherwise n 5 gives (5 + 1) % 4 = 2,
                    // speed 85.
                    const int speed = danger ? dangerSpeeds[(n / 2 + variant) % 2] : ordinarySpeeds[(n + n / 4) % 4];
                    // Spark is always mode 3; other looks cycle 0 to 2, with n / 3 shifting the
                    // cycle so mode does not move in step with the variant.
                    const int mode = look == Look::spark ? 3 : (n + n / 3) % 3;
                    // n / 8 is the look's index, so vent alternates 1.0 and 0.3 within a look and
                    // the alternation flips from one look to the next.
                    const float vent = (n + n / 8) % 2 == 0 ? 1.0f : 0.3f;
                    // Phases spread over many shake and pulse cycles, never a multiple of π.
                    const float phase = 0.37f + 1.913f * (float) ((n * 7) % 29);
                    states.push_back ({ look, sizeIndex, panel != 0, speed, mode, vent, phase });
                }
    return states;
}

juce::String fileNameFor (const PictureState& s)
{
    // For light, small, closed, speed 0, mode 0, vent 1.0 and phase 0.37 this gives
    // "light-small-speed0-mode0-vent100-phase0_370.png"; the phase keeps three decimals with its
    // point turned into an underscore.
    return juce::String (lookNames[(int) s.look]) + (s.sizeIndex != 0 ? "-large" : "-small")
           + (s.panelOpen ? "-panel" : "") + "-speed" + juce::String (s.speed) + "-mode" + juce::String (s.mode)
           + "-vent" + juce::String (juce::roundToInt (s.vent * 100.0f)) + "-phase"
           + juce::String (s.phase, 3).replaceCharacter ('.', '_') + ".png";
}

std::unique_ptr<KelvUI> makeSurface (const PictureState& s, bool fastFills)
{
    SurfaceSources sources;
    sources.fastFills = fastFills;
    // A clock that always reads zero, so nothing drawn from elapsed time changes between runs.
    sources.millisecondCounter = [] { return (juce::uint32) 0; };
    sources.particleSeed = particleSeed;
    sources.runAnimationTimer = false;
    auto ui = std::make_unique<KelvUI> (std::move (sources));

    const auto size = windowSizes[s.sizeIndex];
    ui->setSize (size.width, size.height);
    ui->sizeIndex = s.sizeIndex;
    ui->panelOpen = s.panelOpen;
    // The response curve is always computed at 48 kHz, whatever rate a host would use.
    ui->getResponse = [] (const double* freqs, double* mags, int n, int speed, int mode, float shape)
    { computeResponse (48000.0, speed, mode, shape, freqs, mags, n); };
    ui->getVent = [v = s.vent] { return v; };

    ui->enabled = s.look != Look::off;
    ui->darkTheme = s.look == Look::dark;
    ui->retroTheme = s.look == Look::retro;
    ui->dangerMode = s.look == Look::danger;
    ui->mode = s.mode;
    ui->speed = s.speed;
    ui->vent = s.vent;
    // Duct shape is fixed at 0.35 for every state; it is not part of the table.
    ui->shape = 0.35f;
    ui->animPhase = s.phase;
    return ui;
}

PictureDifference compare (const juce::Image& a, const juce::Image& b)
{
    PictureDifference d;
    // Pictures of different sizes are not compared pixel by pixel; the largest possible difference
    // is reported instead.
    if (a.getBounds() != b.getBounds())
    {
        d.sameSize = false;
        d.worst = 255;
        d.mean = 255.0;
        return d;
    }

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    double total = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y), cb = pb.getPixelColour (x, y);
            // Alpha is compared along with the three colour channels, so each pixel contributes
            // four differences.
            const int diffs[] = { std::abs (ca.getRed() - cb.getRed()), std::abs (ca.getGreen() - cb.getGreen()),
                                  std::abs (ca.getBlue() - cb.getBlue()), std::abs (ca.getAlpha() - cb.getAlpha()) };
            for (int v : diffs)
            {
                d.worst = std::max (d.worst, v);
                total += v;
            }
        }
    // Divides by four channels per pixel: on 560×420, one red value off by 4 gives worst 4 and
    // mean 4 / 940800, about 4.3e-6.
    d.mean = total / (4.0 * a.getWidth() * a.getHeight());
    return d;
}
} // namespace kelvaro::pictures
