/*
 * Draws the response model's magnitude curves into a 2 x 2 grid of panels, one panel per mode.
 * Each panel gets a title, a legend of the fixed speeds, a grid with logarithmic frequency from 20
 * Hz to 20 kHz and level from -6 to +30 dB, and one curve per speed. Each curve is evaluated by
 * computeResponse at 512 log-spaced frequencies. xFor and yFor turn frequency and level into
 * pixels, and xFor must stay the inverse of frequencyAt's spacing.
 */
#include "ResponsePlot.h"

#include "engine/ResponseModel.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace kelvaro::snapshot
{
namespace
{
// Also sizes the two stack arrays in drawCurve.
constexpr int points = 512;
constexpr float minDb = -6.0f, maxDb = 30.0f;
constexpr const char* modeNames[] = { "LOW", "MED", "HIGH", "SPARK" };
// speeds and speedColours are read by the same index, so they must stay the same length.
constexpr int speeds[] = { 25, 50, 75, 99, 149 };
constexpr juce::uint32 speedColours[] = { 0xff7fb8e0, 0xff3d8fd0, 0xff2060b0, 0xff102a70, 0xffc02030 };
constexpr juce::uint32 background = 0xfffbfcfd, gridColour = 0xffdde2e8, textColour = 0xff30363e;

double frequencyAt (int k)
{
    // k = 0 gives 20 Hz and k = 511 gives 20 kHz, with each step multiplying the frequency by the
    // same factor.
    return 20.0 * std::pow (1000.0, k / (double) (points - 1));
}

float xFor (double frequency, juce::Rectangle<float> area)
{
    // 20 Hz lands on the left edge, 20 kHz on the right, and about 632 Hz in the middle.
    return area.getX() + (float) (std::log (frequency / 20.0) / std::log (1000.0)) * area.getWidth();
}

float yFor (double dB, juce::Rectangle<float> area)
{
    // -6 dB sits at the bottom and +30 dB at the top, so 12 dB is halfway up.
    return area.getBottom() - (float) ((dB - minDb) / (maxDb - minDb)) * area.getHeight();
}

void drawGrid (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setFont (juce::FontOptions (11.0f));
    for (double f : { 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        const float x = xFor (f, area);
        g.setColour (juce::Colour (gridColour));
        g.drawVerticalLine (juce::roundToInt (x), area.getY(), area.getBottom());
        g.setColour (juce::Colour (textColour));
        // Frequencies from 1000 Hz up are labelled in kHz with a "k" suffix.
        const auto label = f >= 1000.0 ? juce::String (f / 1000.0) + "k" : juce::String ((int) f);
        g.drawText (label, juce::Rectangle<float> (x - 20.0f, area.getBottom() + 2.0f, 40.0f, 14.0f),
                    juce::Justification::centred);
    }
    // Steps of 6 dB give seven lines, from -6 to 30.
    for (float dB = minDb; dB <= maxDb; dB += 6.0f)
    {
        const float y = yFor (dB, area);
        // The 0 dB line, unity gain, is drawn darker than the rest of the grid.
        g.setColour (juce::Colour (std::abs (dB) < 0.01f ? 0xff9aa3ad : gridColour));
        g.drawHorizontalLine (juce::roundToInt (y), area.getX(), area.getRight());
        g.setColour (juce::Colour (textColour));
        g.drawText (juce::String ((int) dB) + " dB", juce::Rectangle<float> (area.getX() - 48.0f, y - 7.0f, 44.0f, 14.0f),
                    juce::Justification::centredRight);
    }
}

void drawCurve (juce::Graphics& g, juce::Rectangle<float> area, double sampleRate, int mode, int speed, juce::Colour c)
{
    double frequencies[points], magnitudes[points];
    for (int k = 0; k < points; ++k)
        frequencies[k] = frequencyAt (k);
    computeResponse (sampleRate, speed, mode, 0.0f, frequencies, magnitudes, points);

    juce::Path path;
    for (int k = 0; k < points; ++k)
    {
        // The magnitudes are treated as linear gain. Zero maps to -100 dB, and everything is then
        // clamped to the plot's range, so values beyond it run along the panel edge.
        const auto dB = juce::jlimit ((double) minDb, (double) maxDb, juce::Decibels::gainToDecibels (magnitudes[k], -100.0));
        const juce::Point<float> p { xFor (frequencies[k], area), yFor (dB, area) };
        // The first point starts the path, and each later point extends it.
        k == 0 ? path.startNewSubPath (p) : path.lineTo (p);
    }
    g.setColour (c);
    g.strokePath (path, juce::PathStrokeType (2.0f));
}

void drawLegend (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setFont (juce::FontOptions (11.0f));
    float x = area.getX() + 8.0f;
    for (size_t i = 0; i < std::size (speeds); ++i)
    {
        g.setColour (juce::Colour (speedColours[i]));
        g.fillRect (x, area.getY() + 8.0f, 14.0f, 3.0f);
        g.setColour (juce::Colour (textColour));
        g.drawText ("speed " + juce::String (speeds[i]), juce::Rectangle<float> (x + 18.0f, area.getY(), 70.0f, 18.0f),
                    juce::Justification::centredLeft);
        // Each legend entry takes 92 px, so the five entries span 460 px.
        x += 92.0f;
    }
}
} // namespace

juce::Image plotModeResponses (int width, int height, double sampleRate)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (background));

    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    // With a 1200 x 800 image, each cell is 600 x 400.
    const float cellW = bounds.getWidth() / 2.0f, cellH = bounds.getHeight() / 2.0f;
    for (int mode = 0; mode < 4; ++mode)
    {
        // Modes 0 and 1 fill the top row, and modes 2 and 3 fill the bottom row.
        const auto cell = juce::Rectangle<float> ((float) (mode % 2) * cellW, (float) (mode / 2) * cellH, cellW, cellH);
        // The margins leave room for the dB labels on the left, the title and legend at the top,
        // and the frequency labels below.
        const auto plot = cell.withTrimmedLeft (60.0f).withTrimmedRight (16.0f).withTrimmedTop (44.0f).withTrimmedBottom (30.0f);
        g.setColour (juce::Colour (textColour));
        g.setFont (juce::FontOptions (15.0f, juce::Font::bold));
        g.drawText (modeNames[mode], cell.withHeight (24.0f).withTrimmedLeft (60.0f), juce::Justification::centredLeft);
        drawLegend (g, cell.withTrimmedLeft (140.0f).withHeight (24.0f));
        drawGrid (g, plot);
        for (size_t i = 0; i < std::size (speeds); ++i)
            drawCurve (g, plot, sampleRate, mode, speeds[i], juce::Colour (speedColours[i]));
    }
    return image;
}
} // namespace kelvaro::snapshot
