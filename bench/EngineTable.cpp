/*
 * Collects the per_frame counter of each engine benchmark run as the runs are reported, and prints
 * one side-by-side table when Finalize is called. Runs are keyed by mode, negated channel count
 * and block size. The engine's value and the reference's value share a row. Rows that lack either
 * value stay out of the table.
 */
#include "EngineTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr double sampleRate = 48000.0; // the engine benchmarks' rate

// Reads the integer after "/label:" in a benchmark name; ".../block:64/min_time..." gives 64,
// since atoi stops at the next '/'. Returns -1 when the label is absent.
int argument (const std::string& name, const std::string& label)
{
    const auto at = name.find ("/" + label + ":");
    return at == std::string::npos ? -1 : std::atoi (name.c_str() + at + label.size() + 2);
}

// "engineBlocks<KelvEngine>/mode:0/channels:2/block:32/min_time:..." gives
// the engine's name and the case (mode, stereo first, block size).
bool parse (const std::string& name, std::string& engine, EngineTableReporter::Case& c)
{
    const std::string prefix = "engineBlocks<";
    const auto close = name.find (">/");
    if (name.compare (0, prefix.size(), prefix) != 0 || close == std::string::npos)
        return false;
    engine = name.substr (prefix.size(), close - prefix.size());
    // Channels are negated so that the map's ascending order puts stereo (-2) before mono (-1)
    // within each mode and block size.
    c = { argument (name, "mode"), -argument (name, "channels"), argument (name, "block") };
    // Only modes 0 to 3 pass, which keeps modeName's index within its four names.
    return std::get<0> (c) >= 0 && std::get<0> (c) < 4 && std::get<2> (c) > 0;
}

const char* modeName (int mode)
{
    static const char* names[] = { "LOW", "MED", "HIGH", "SPARK" };
    return names[mode];
}
} // namespace

void EngineTableReporter::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);
    for (const auto& run : runs)
    {
        std::string engine;
        Case c;
        const auto perFrame = run.counters.find ("per_frame");
        if (perFrame == run.counters.end() || ! parse (run.benchmark_name(), engine, c))
            continue;
        // Both engines' runs of one case land in the same row; whichever is reported first creates
        // it with zeros, and a later run of the same engine overwrites its value.
        auto& row = rows[c];
        (engine == "ReferenceEngine" ? row.reference : row.engine) = perFrame->second.value;
    }
}

void EngineTableReporter::Finalize()
{
    ConsoleReporter::Finalize();
    // A case appears when both engines ran it (a filter may pick one alone).
    const auto complete = [] (const auto& entry) { return entry.second.engine > 0.0 && entry.second.reference > 0.0; };
    if (std::none_of (rows.begin(), rows.end(), complete))
        return;

    std::printf ("\nEngine against the reference engine (48 kHz, speed 99, duct 0.5; CPU time):\n");
    std::printf ("%-6s %-8s %-6s %12s %10s %12s %10s %7s\n", "mode", "channels", "block",
                 "ns/frame", "x real", "ref ns/fr", "ref x", "ratio");
    for (const auto& entry : rows)
    {
        if (! complete (entry))
            continue;
        const auto& row = entry.second;
        const auto [mode, minusChannels, block] = entry.first;
        // For an engine at 20e-9 s per frame the row shows 20.0 ns/frame and 1/(20e-9 × 48000) ≈
        // 1042 times real time; a reference at 60e-9 s gives the ratio 3.00x.
        std::printf ("%-6s %-8d %-6d %12.1f %10.0f %12.1f %10.0f %6.2fx\n", modeName (mode), -minusChannels, block,
                     row.engine * 1e9, 1.0 / (row.engine * sampleRate), row.reference * 1e9,
                     1.0 / (row.reference * sampleRate), row.reference / row.engine);
    }
    std::fflush (stdout);
}
