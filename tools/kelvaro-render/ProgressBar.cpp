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
    const int percent = total > 0 ? (int) juce::jlimit<juce::int64> (0, 100, 100 * done / total) : 100;
    if (percent == lastPercent)
        return;
    const auto now = clock();
    // The last step is always drawn, so a finished bar reads 100%.
    if (lastPercent >= 0 && now - lastDrawn < minimumInterval && percent < 100)
        return;
    lastPercent = percent;
    lastDrawn = now;
    ++drawCount;
    const int filled = barWidth * percent / 100;
    out << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (barWidth - filled), ' ') << "] "
        << percent << "%" << std::flush;
}

void ProgressBar::clear()
{
    if (drawCount > 0)
        out << "\r" << std::string (barWidth + 8, ' ') << "\r" << std::flush;
}
} // namespace kelvaro::host
