/*
 * Decides each batch input's output file without writing anything. The output is the input's base
 * name in the folder, with an extension from the chosen format; for likeInput the input is opened
 * to see whether it is FLAC. The plan is refused when two inputs map to one output, or when an
 * output is an input, by path or by device and inode.
 */
#include "BatchPlan.h"

#include "AudioFiles.h"

#include <map>
#include <sys/stat.h>

namespace kelvaro::host
{
namespace
{
// An input that cannot be opened falls back to ".wav" here.
juce::String extensionFor (const juce::File& input, BatchFormat format)
{
    if (format == BatchFormat::wav)
        return ".wav";
    if (format == BatchFormat::flac)
        return ".flac";
    // An unreadable input fails later, by name, with the reader's reason.
    juce::String ignored;
    const auto reader = AudioFileReader::open (input, ignored);
    return reader != nullptr && reader->info().flac ? ".flac" : ".wav";
}

// The same device and inode means the same file, even when reached through a different path or a
// hard link.
bool sameFile (const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

bool parseBatchFormat (const juce::String& text, BatchFormat& format)
{
    if (text == "wav")
        format = BatchFormat::wav;
    else if (text == "flac")
        format = BatchFormat::flac;
    else
        return false;
    return true;
}

juce::String planBatch (const std::vector<BatchInput>& inputs, const juce::File& folder, BatchFormat format,
                        bool skipExisting, std::vector<BatchJob>& jobs)
{
    jobs.clear();
    // Inputs that stat cannot find are left out of the overwrite check, since no existing file
    // stands to be replaced.
    std::vector<std::pair<const BatchInput*, struct stat>> readable;
    for (const auto& input : inputs)
        if (struct stat info {}; ::stat (input.file.getFullPathName().toRawUTF8(), &info) == 0)
            readable.push_back ({ &input, info });

    std::map<juce::String, const BatchInput*> claimed;
    for (const auto& input : inputs)
    {
        // For example "take.aiff" under likeInput becomes folder/take.wav.
        const auto output = folder.getChildFile (input.file.getFileNameWithoutExtension()
                                                 + extensionFor (input.file, format));
        const auto path = output.getFullPathName();
        // For example, with --format wav, inputs a.flac and a.wav both map to a.wav, and the
        // second is refused.
        if (const auto earlier = claimed.find (path); earlier != claimed.end())
            return earlier->second->argument + " and " + input.argument + " would both be written to " + path;
        claimed[path] = &input;

        struct stat out {};
        const bool exists = ::stat (path.toRawUTF8(), &out) == 0;
        // Outputs are compared by path always, and by file identity only when the output already
        // exists.
        for (const auto& other : readable)
            if (other.first->file == output || (exists && sameFile (other.second, out)))
                return path + " (the output of " + input.argument + ") is the input " + other.first->argument
                       + "; will not replace it";

        // The job is skipped only when the option is set and the existing output is a regular
        // file; a folder of that name does not make it skip.
        jobs.push_back ({ input, output, skipExisting && exists && S_ISREG (out.st_mode) });
    }
    return {};
}
} // namespace kelvaro::host
