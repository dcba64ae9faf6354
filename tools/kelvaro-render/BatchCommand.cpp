/*
 * Runs the batch form of the tool from parsed options to exit status. It checks the options, plans
 * every job, and builds the plug-in once to catch errors that would hit every file. It then
 * renders with the chosen settings. Per-file errors and warnings go to stderr, the summary table
 * to stdout, and optionally a report file is written.
 */
#include "BatchCommand.h"

#include "BatchReport.h"

#include <iostream>
#include <unistd.h>

namespace kelvaro::host
{
namespace
{
// Each refusal prints under the program's prefix and yields exit status 1, so callers can simply
// return its result.
int refuse (const juce::String& message)
{
    std::cerr << "kelvaro-render: " << message << "\n";
    return 1;
}
} // namespace

int runBatchCommand (const BatchCommand& command, const PluginFactory& factory)
{
    if (command.inputs.empty())
        return refuse ("no input files given");
    // Only an existing plain file is refused here; a folder path that does not exist yet passes.
    if (command.folder.existsAsFile())
        return refuse (command.folder.getFullPathName() + " is not a folder");
    if (command.blockSize < 1 || command.blockSize > 65536)
        return refuse ("block size must be 1 to 65536");
    // A default-constructed File means no report was asked for.
    if (command.report != juce::File() && ! isReportFile (command.report))
        return refuse ("the report must be a .csv or .json file, got " + command.report.getFileName());

    std::vector<BatchJob> jobs;
    if (auto problem = planBatch (command.inputs, command.folder, command.format, command.skipExisting, jobs);
        problem.isNotEmpty())
        return refuse (problem);

    // A bad preset or setting fails every file alike: say so once, up front.
    juce::String error;
    // The instance built here is thrown away at once; it only proves the factory can build one.
    if (factory (error) == nullptr)
        return refuse (error);

    BatchSettings settings;
    // The job count is clamped rather than refused: 0 becomes 1 and 100 becomes 64.
    settings.jobs = juce::jlimit (1, maxBatchJobs, command.jobs);
    settings.blockSize = command.blockSize;
    // The progress display is shown only when stderr is a terminal, so redirected logs stay free
    // of it.
    settings.showProgress = isatty (STDERR_FILENO) != 0;
    const auto outcomes = runBatch (jobs, factory, settings, std::cerr);

    bool anyFailed = false;
    for (const auto& o : outcomes)
    {
        anyFailed = anyFailed || o.status == BatchOutcome::Status::failed;
        if (o.status == BatchOutcome::Status::failed)
            std::cerr << "kelvaro-render: " << o.job.input.argument << ": " << o.result.error << "\n";
        if (o.status != BatchOutcome::Status::rendered)
            continue;
        // Only rendered files get warnings, and empty notes are skipped.
        for (const auto& note : { truncationWarning (o.result), clippingWarning (o.result, o.job.output) })
            if (note.isNotEmpty())
                std::cerr << "kelvaro-render: warning: " << o.job.input.argument << ": " << note << "\n";
    }
    printSummary (outcomes, std::cout);

    // A failed report write gives status 1 even when every file was rendered.
    if (command.report != juce::File())
        if (auto problem = writeReport (command.report, outcomes); problem.isNotEmpty())
            return refuse (problem);
    return anyFailed ? 1 : 0;
}
} // namespace kelvaro::host
