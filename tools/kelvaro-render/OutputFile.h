#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Where a render's result goes: checked before any work starts, written
// beside its destination under a short hidden name and moved into place only
// when complete, so the destination is never half-written and an interrupted
// run leaves nothing behind.
namespace kelvaro::host
{
// Why the input cannot be read (missing, a folder, not a regular file, not
// permitted); empty when it can be opened.
juce::String checkInputPath (const juce::String& argument, const juce::File& input);

// Why the output cannot take the result: the input itself (by file identity,
// through any link), a folder or other non-regular file, or a file that may
// not be replaced. Empty when it can.
juce::String checkOutputPath (const juce::File& input, const juce::File& output);

class PendingOutput
{
public:
    // Creates the temporary file beside `destination` (and its folder when
    // missing). While it exists (several may, one per parallel render), SIGINT, SIGTERM, SIGHUP and SIGQUIT remove it
    // and end the process with "interrupted" and status 128 + the signal.
    static std::unique_ptr<PendingOutput> create (const juce::File& destination, juce::String& error);

    // Removes the temporary file unless it was committed.
    ~PendingOutput();

    // The open temporary file, for the writer to own. Call once.
    int takeDescriptor();

    // Gives the result the mode of the file it replaces (or the usual mode of
    // a new file) and moves it into place atomically. Empty on success.
    juce::String commit();

private:
    PendingOutput() = default;
    void releaseSlot();
    juce::File destination, temporary;
    void* slot = nullptr; // this file's entry in the signal handler's table
    int descriptor = -1;
    bool committed = false;
};
} // namespace kelvaro::host
