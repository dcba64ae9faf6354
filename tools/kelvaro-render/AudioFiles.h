#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Sound files through libsndfile: the format is read from the content, any
// sample rate is kept, and integer samples convert to float and back exactly.
namespace kelvaro::host
{
struct AudioFileInfo
{
    juce::String formatName; // e.g. "WAV (Microsoft), 24-bit PCM"
    int sampleRate = 0;
    int numChannels = 0;
    juce::int64 claimedFrames = 0; // what the header says the file holds
    int integerBits = 0;           // 8..32 for integer sources, 0 for float and compressed
    bool flac = false;             // the one input kind this tool also writes, other than WAV
};

class AudioFileReader
{
public:
    // Opens a regular file; on failure returns nullptr and says why.
    static std::unique_ptr<AudioFileReader> open (const juce::File&, juce::String& error);
    ~AudioFileReader();

    const AudioFileInfo& info() const { return fileInfo; }

    // Reads up to `frames` interleaved frames; fewer (or 0) at the real end,
    // whatever the header claimed.
    int readInterleaved (float* destination, int frames);

private:
    AudioFileReader() = default;
    struct SndFile* handle = nullptr;
    AudioFileInfo fileInfo;
};

enum class OutputKind
{
    wavFloat32,
    flac24
};

// The kind a file name asks for: ".wav" or ".flac"; false for anything else.
bool outputKindFor (const juce::File&, OutputKind& kind);

// Whether the output kind can hold the rate; otherwise an error message.
juce::String checkOutputRate (OutputKind, int sampleRate);

class AudioFileWriter
{
public:
    // Takes ownership of an open, empty file descriptor.
    static std::unique_ptr<AudioFileWriter> open (int fd, OutputKind, int sampleRate, int numChannels,
                                                  juce::String& error);
    ~AudioFileWriter();

    // Integer formats round to the nearest step (so integer sources written at
    // their own width or wider come back unchanged) and clip at full scale.
    bool writeInterleaved (const float* source, int frames);

    // Closes the file, writing its final header; false when that fails.
    bool close();

    juce::int64 clippedSamples() const { return clipped; }
    float peak() const { return peakMagnitude; }

private:
    AudioFileWriter() = default;
    struct SndFile* handle = nullptr;
    OutputKind kind = OutputKind::wavFloat32;
    int numChannels = 0;
    juce::HeapBlock<int> integerScratch;
    int scratchFrames = 0;
    juce::int64 clipped = 0;
    float peakMagnitude = 0.0f;
};
} // namespace kelvaro::host
