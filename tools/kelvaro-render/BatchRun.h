#pragma once

#include "BatchPlan.h"
#include "OfflineRender.h"

#include <functional>
#include <memory>
#include <ostream>

namespace kelvaro::host
{
struct BatchOutcome
{
    enum class Status
    {
        rendered,
        skipped,
        failed
    };
    BatchJob job;
    Status status = Status::failed;
    RenderResult result; // measurements included when rendered; error when failed
};

struct BatchSettings
{
    int jobs = 1;
    int blockSize = 512;
    bool showProgress = false;
};

// A fresh, configured plug-in instance; nullptr with a reason on failure.
// Called on the message thread.
using PluginFactory = std::function<std::unique_ptr<juce::AudioPluginInstance> (juce::String& error)>;

// Renders every job, up to `jobs` at a time, each with a plug-in instance of
// its own. Instances are created, laid out, prepared, released and destroyed
// on this thread, which must be the message thread (JUCE's VST3 hosting
// asserts it and locks the message manager there); each file is processed on
// a thread of its own, which calls nothing that needs the message thread.
// A file that fails does not stop the others. Outcomes are in the jobs' order.
std::vector<BatchOutcome> runBatch (const std::vector<BatchJob>&, const PluginFactory&, const BatchSettings&,
                                    std::ostream& progress);
} // namespace kelvaro::host
