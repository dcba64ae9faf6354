#pragma once

#include "BatchRun.h"

// `kelvaro-render IN... --out-dir DIR`: the batch form's run from parsed
// options to exit status.
namespace kelvaro::host
{
struct BatchCommand
{
    std::vector<BatchInput> inputs;
    juce::File folder;
    BatchFormat format = BatchFormat::likeInput;
    bool skipExisting = false;
    int jobs = 1;
    int blockSize = 512;
    juce::File report; // none when empty
};

// The most files rendered at once; also how many temporary outputs the
// signal cleanup can track.
constexpr int maxBatchJobs = 64;

// Renders the batch and prints its summary; 0 when every file was rendered
// or skipped, 1 when any failed (or the batch was refused before starting).
int runBatchCommand (const BatchCommand&, const PluginFactory&);
} // namespace kelvaro::host
