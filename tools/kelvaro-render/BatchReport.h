#pragma once

#include "BatchRun.h"

#include <ostream>

// What a batch did to each file, for people (a table) and for programs
// (CSV or JSON, one row per file, the same figures).
namespace kelvaro::host
{
// The table, a line per file: status, length, integrated loudness, loudness
// range, true peak (before -> after), the high band's change and, for
// integer outputs, the samples clipped.
void printSummary (const std::vector<BatchOutcome>&, std::ostream&);

// Whether the report's name ends in .csv or .json.
bool isReportFile (const juce::File&);

juce::String reportAsCsv (const std::vector<BatchOutcome>&);
juce::String reportAsJson (const std::vector<BatchOutcome>&);

// Writes the report as its extension asks; an error message, empty on success.
juce::String writeReport (const juce::File&, const std::vector<BatchOutcome>&);
} // namespace kelvaro::host
