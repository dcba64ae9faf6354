#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace kelvaro::host
{
struct RenderRequest
{
    juce::File input, output;
    int blockSize = 512;
    std::function<void (double fraction)> onProgress; // 0..1, may be empty
};

struct RenderResult
{
    bool ok = false;
    juce::String error;
    double sampleRate = 0.0;
    int numChannels = 0;
    juce::int64 numFrames = 0;
};

// Checks what can be checked before the plug-in is loaded: the input is a
// readable audio file, the output format is known and differs from the input.
juce::String checkRenderPaths (const RenderRequest&);

// Runs the input file through the prepared-from-scratch plug-in, block by
// block, and writes the output. The output appears only when complete: it is
// written beside its destination and moved there at the end, so a failure
// never leaves a partial file or touches an existing one.
RenderResult renderFile (juce::AudioPluginInstance&, const RenderRequest&);

// WAV, AIFF and FLAC readers and writers.
juce::AudioFormatManager& audioFormats();

// Length of an audio file in seconds; 0 when it cannot be read.
double durationSeconds (const juce::File&);
} // namespace kelvaro::host
