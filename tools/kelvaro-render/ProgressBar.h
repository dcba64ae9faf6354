#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <ostream>

namespace kelvaro::host
{
// A one-line bar, redrawn in place only when what it shows changes and at
// most ten times a second, so renders in tiny blocks do not flood the terminal.
class ProgressBar
{
public:
    using Clock = std::function<juce::uint32()>; // milliseconds

    explicit ProgressBar (std::ostream&, Clock = [] { return juce::Time::getMillisecondCounter(); });

    void show (juce::int64 done, juce::int64 total);
    void clear();

    int redraws() const { return drawCount; }

private:
    std::ostream& out;
    Clock clock;
    int lastPercent = -1;
    juce::uint32 lastDrawn = 0;
    int drawCount = 0;
};

// The line a batch shows: files done of the total, the audio processed so
// far and how many times faster than real time it went. Redrawn at most ten
// times a second, and whenever a file finishes.
class BatchProgress
{
public:
    using Clock = ProgressBar::Clock;

    explicit BatchProgress (std::ostream&, Clock = [] { return juce::Time::getMillisecondCounter(); });

    void show (int filesDone, int filesTotal, double audioSeconds, double elapsedSeconds);
    void clear();

    static juce::String describe (int filesDone, int filesTotal, double audioSeconds, double elapsedSeconds);

private:
    std::ostream& out;
    Clock clock;
    int lastFilesDone = -1;
    juce::uint32 lastDrawn = 0;
    size_t lastWidth = 0;
};
} // namespace kelvaro::host
