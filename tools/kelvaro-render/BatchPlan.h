#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Which file each input of a batch becomes, decided (and refused when it
// cannot work) before any plug-in is loaded or any file written.
namespace kelvaro::host
{
struct BatchInput
{
    juce::String argument; // as typed, for messages
    juce::File file;
};

struct BatchJob
{
    BatchInput input;
    juce::File output;
    bool skip = false; // --skip-existing found the output already there
};

enum class BatchFormat
{
    likeInput, // FLAC stays FLAC, everything else becomes WAV
    wav,
    flac
};

// Parses --format's value; false for anything else.
bool parseBatchFormat (const juce::String&, BatchFormat&);

// One job per input, its output in `folder` under the input's base name.
// Refuses (with a message naming both files) two inputs that would write the
// same output, and an output that would replace any of the inputs, through
// links too. Returns the message, empty on success.
juce::String planBatch (const std::vector<BatchInput>&, const juce::File& folder, BatchFormat, bool skipExisting,
                        std::vector<BatchJob>& jobs);
} // namespace kelvaro::host
