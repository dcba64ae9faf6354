/*
 * Runs a batch of render jobs with a bounded number in flight: a scheduler, polled from the
 * calling thread, starts a render for each job as slots free up, hands each file's processing to a
 * worker thread, and collects results as workers finish. Each in-flight file is held in an
 * ActiveRender that owns its plug-in instance, its FileRender and its thread. The worker writes
 * only the atomics finished and framesDone, which the calling thread reads. Plug-ins are made,
 * started and destroyed on the calling thread, and outcomes are stored by job index, so the
 * returned order matches the jobs.
 */
#include "BatchRun.h"

#include "ProgressBar.h"

#include <atomic>
#include <thread>

namespace kelvaro::host
{
namespace
{
// One file on its way through: the plug-in instance is its own, the worker
// thread only processes.
struct ActiveRender
{
    size_t index = 0;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<FileRender> render;
    std::thread worker;
    // Set by the worker after process() returns; collectFinished joins only once this is true, so
    // the join does not wait on a running file.
    std::atomic<bool> finished { false };
    // Stored by the render's progress callback on the worker thread and read by audioSeconds for
    // the progress bar.
    std::atomic<juce::int64> framesDone { 0 };
    double sampleRate = 0.0;
};

class Scheduler
{
public:
    Scheduler (const std::vector<BatchJob>& j, const PluginFactory& f, const BatchSettings& s, std::ostream& stream)
        : jobs (j), factory (f), settings (s), bar (stream), outcomes (j.size())
    {
        // Every outcome starts with its job copied and BatchOutcome's default status of failed, so
        // even an outcome never reached names its job.
        for (size_t i = 0; i < jobs.size(); ++i)
            outcomes[i].job = jobs[i];
    }

    // Polls step until all jobs are done; the wait returns early when a worker signals wake, and
    // otherwise after 20 ms, so the bar keeps updating.
    std::vector<BatchOutcome> run()
    {
        // No dispatch loop, as in a single render: the plug-in's own event
        // handling (its display connection) is left alone, and nothing the
        // workers call waits for this thread.
        while (! step())
            wake.wait (20);
        bar.clear();
        return std::move (outcomes);
    }

private:
    // Collects finished files and starts more; true once all are done.
    bool step()
    {
        collectFinished();
        // A skipped job or one whose plug-in or start fails takes no slot, so the loop moves
        // straight on to the next job in the same step; e.g. with jobs=2 and job 0 skipped, jobs 1
        // and 2 start together.
        while (active.size() < (size_t) settings.jobs && next < jobs.size())
            begin (next++);
        if (settings.showProgress)
            bar.show (filesDone, (int) jobs.size(), audioSeconds(), (double) (juce::Time::getMillisecondCounter() - startMs) / 1000.0);
        return next >= jobs.size() && active.empty();
    }

    void begin (size_t index)
    {
        auto& outcome = outcomes[index];
        if (jobs[index].skip)
        {
            outcome.status = BatchOutcome::Status::skipped;
            ++filesDone;
            return;
        }
        auto a = std::make_unique<ActiveRender>();
        a->index = index;
        juce::String error;
        a->plugin = factory (error);
        if (a->plugin == nullptr)
        {
            fail (index, error);
            return;
        }
        RenderRequest request { jobs[index].input.argument, jobs[index].input.file, jobs[index].output,
                                settings.blockSize, {}, true };
        // The callback keeps a raw pointer to the atomic; the ActiveRender lives on the heap and
        // stays in active until after the join, so the pointer stays valid for the worker's whole
        // run.
        auto* counter = &a->framesDone;
        request.onProgress = [counter] (juce::int64 done, juce::int64) { counter->store (done); };
        a->render = std::make_unique<FileRender> (*a->plugin, request);
        if (! a->render->start())
        {
            fail (index, a->render->result().error);
            return;
        }
        // Taken before the thread starts, so audioSeconds can use it without touching the render
        // while it runs.
        a->sampleRate = a->render->result().sampleRate;
        auto* raw = a.get();
        a->worker = std::thread ([raw, this]
        {
            raw->render->process();
            raw->finished.store (true);
            wake.signal();
        });
        active.push_back (std::move (a));
    }

    void fail (size_t index, const juce::String& error)
    {
        outcomes[index].status = BatchOutcome::Status::failed;
        outcomes[index].result.error = error;
        ++filesDone;
    }

    void collectFinished()
    {
        for (auto it = active.begin(); it != active.end();)
        {
            auto& a = **it;
            if (! a.finished.load())
            {
                ++it;
                continue;
            }
            // Joining first makes the worker's writes to the render visible here and ends the
            // thread before its ActiveRender is freed; the plug-in is released before the erase.
            a.worker.join();
            a.render->releasePlugin();
            auto& outcome = outcomes[a.index];
            outcome.result = a.render->result();
            outcome.status = outcome.result.ok ? BatchOutcome::Status::rendered : BatchOutcome::Status::failed;
            // Only successful files add to the finished total, as frames over the rate taken at
            // start.
            if (outcome.result.ok && a.sampleRate > 0.0)
                finishedSeconds += (double) outcome.result.numFrames / a.sampleRate;
            ++filesDone;
            it = active.erase (it); // the instance goes here, on the message thread
        }
    }

    double audioSeconds() const
    {
        double seconds = finishedSeconds;
        for (const auto& a : active)
            seconds += (double) a->framesDone.load() / a->sampleRate;
        return seconds;
    }

    const std::vector<BatchJob>& jobs;
    const PluginFactory& factory;
    // Copied, unlike jobs and factory, which are references and must outlive the scheduler.
    const BatchSettings settings;
    BatchProgress bar;
    std::vector<BatchOutcome> outcomes;
    std::vector<std::unique_ptr<ActiveRender>> active;
    size_t next = 0;
    int filesDone = 0;
    double finishedSeconds = 0.0;
    const juce::uint32 startMs = juce::Time::getMillisecondCounter();
    // Auto-reset event each worker signals on finishing, so run wakes without waiting out its 20
    // ms.
    juce::WaitableEvent wake;
};
} // namespace

std::vector<BatchOutcome> runBatch (const std::vector<BatchJob>& jobs, const PluginFactory& factory,
                                    const BatchSettings& settings, std::ostream& progress)
{
    Scheduler scheduler (jobs, factory, settings, progress);
    return scheduler.run();
}
} // namespace kelvaro::host
