/*
 * Draws progress lines in place on a stream by returning to column zero with a carriage return.
 * Redraws are limited by an injectable millisecond clock. ProgressBar shows a percentage bar, and
 * BatchProgress shows a line of files done, audio time and speed. Each remembers what it last drew
 * and when, so calls that bring nothing new cost a clock read or less. clear blanks the line so
 * later output starts on an empty row.
 */
#include "ProgressBar.h"

#include <string>

namespace kelvaro::host
{
namespace
{
constexpr int barWidth = 40;
constexpr juce::uint32 minimumInterval = 100;
} // namespace

ProgressBar::ProgressBar (std::ostream& stream, Clock c) : out (stream), clock (std::move (c)) {}

void ProgressBar::show (juce::int64 done, juce::int64 total)
{
    // A total of zero or less counts as full. Otherwise 250 of 1000 gives 25, and jlimit holds
    // values past either end inside 0..100.
    const int percent = total > 0 ? (int) juce::jlimit<juce::int64> (0, 100, 100 * done / total) : 100;
    // An unchanged percentage returns before the clock is even read.
    if (percent == lastPercent)
        return;
    const auto now = clock();
    // The last step is always drawn, so a finished bar reads 100%.
    if (lastPercent >= 0 && now - lastDrawn < minimumInterval && percent < 100)
        return;
    lastPercent = percent;
    lastDrawn = now;
    ++drawCount;
    // Integer division rounds the filled cells down: 25% of the 40 cells gives 10 '#' and 30
    // spaces.
    const int filled = barWidth * percent / 100;
    out << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (barWidth - filled), ' ') << "] "
        << percent << "%" << std::flush;
}

void ProgressBar::clear()
{
    if (drawCount > 0)
        out << "\r" << std::string (barWidth + 8, ' ') << "\r" << std::flush;
}

BatchProgress::BatchProgress (std::ostream& stream, Clock c) : out (stream), clock (std::move (c)) {}

juce::String BatchProgress::describe (int filesDone, int filesTotal, double audioSeconds, double elapsedSeconds)
{
    // Truncated to whole seconds and split into h:mm:ss. For example, 3725.9 s reads 1:02:05.
    const auto whole = (juce::int64) audioSeconds;
    auto text = juce::String (filesDone) + "/" + juce::String (filesTotal) + " files, "
                + juce::String (whole / 3600) + ":" + juce::String ((whole / 60) % 60).paddedLeft ('0', 2) + ":"
                + juce::String (whole % 60).paddedLeft ('0', 2) + " of audio";
    // Without elapsed time there is no speed to show, and this also avoids dividing by zero.
    if (elapsedSeconds > 0.0)
        text << ", " << juce::String (audioSeconds / elapsedSeconds, 1) << "x real time";
    return text;
}

void BatchProgress::show (int filesDone, int filesTotal, double audioSeconds, double elapsedSeconds)
{
    const auto now = clock();
    // A new file count draws at once. The first call always draws, because lastFilesDone starts at
    // -1.
    if (filesDone == lastFilesDone && now - lastDrawn < minimumInterval)
        return;
    lastFilesDone = filesDone;
    lastDrawn = now;
    const auto text = describe (filesDone, filesTotal, audioSeconds, elapsedSeconds).toStdString();
    // Padded over whatever a longer previous line left.
    out << "\r" << text << std::string (lastWidth > text.size() ? lastWidth - text.size() : 0, ' ') << std::flush;
    lastWidth = text.size();
}

void BatchProgress::clear()
{
    if (lastWidth > 0)
        out << "\r" << std::string (lastWidth, ' ') << "\r" << std::flush;
    lastWidth = 0;
}
} // namespace kelvaro::host
