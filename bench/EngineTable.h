#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>

// The console report, followed by one table of the engine rows: each case's
// time per frame and multiple of real time beside the reference engine's
// from the same run, and the ratio of the two.
class EngineTableReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override;
    void Finalize() override;

    using Case = std::tuple<int, int, int>; // mode, minus the channel count, block size

private:
    struct Row
    {
        double engine = 0.0, reference = 0.0; // seconds per frame
    };
    std::map<Case, Row> rows;
};
