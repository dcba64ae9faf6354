#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "SignalAnalysis.h"

#include <functional>
#include <memory>

namespace kelvaro::host
{
struct RenderRequest
{
    juce::String inputArgument; // as typed, for messages about an empty name
    juce::File input, output;
    int blockSize = 512;
    std::function<void (juce::int64 framesDone, juce::int64 framesClaimed)> onProgress; // may be empty
    bool measure = false; // fill RenderResult::before and after
};

struct RenderResult
{
    bool ok = false;
    juce::String error;
    double sampleRate = 0.0;
    int numChannels = 0;
    juce::int64 numFrames = 0;     // frames really read and written
    juce::int64 claimedFrames = 0; // what the input's header said
    juce::int64 clippedSamples = 0; // integer outputs: samples held at full scale
    float peak = 0.0f;              // largest output magnitude, before any clipping
    LevelReport before, after;      // when measured
};

// Checks what can be checked before the plug-in is loaded: the input is a
// readable audio file, the output format is known, can hold the input's rate
// and the output may be written without touching the input.
juce::String checkRenderPaths (const RenderRequest&);

// Runs the input file through the prepared-from-scratch plug-in, block by
// block, and writes the output. The output appears only when complete: it is
// written beside its destination and moved there at the end, so a failure
// never leaves a partial file or touches an existing one. Reads only the
// audio the input really holds, whatever its header claims.
RenderResult renderFile (juce::AudioPluginInstance&, const RenderRequest&);

// renderFile in its three steps, for hosts that run many renders at once:
// JUCE's VST3 hosting wants the plug-in laid out, prepared and released on
// the message thread, while the processing may run on any one thread.
class FileRender
{
public:
    FileRender (juce::AudioPluginInstance&, const RenderRequest&);
    ~FileRender();

    // Message thread: checks, opens both files and prepares the plug-in.
    // False (with result().error) when the render cannot start.
    bool start();
    // Any thread: processes the whole file, then finishes and moves it into
    // place. False (with result().error) on failure; nothing is left behind.
    bool process();
    // Message thread, after start() succeeded.
    void releasePlugin();

    const RenderResult& result() const { return outcome; }

private:
    struct Files;
    bool failWith (const juce::String& message);
    juce::AudioPluginInstance& plugin;
    RenderRequest request;
    RenderResult outcome;
    std::unique_ptr<Files> files;
    bool prepared = false;
};

// A one-line note for an input shorter than its header claims, and for an
// integer output that clipped; empty when there is nothing to say.
juce::String truncationWarning (const RenderResult&);
juce::String clippingWarning (const RenderResult&, const juce::File& output);

// WAV, AIFF and FLAC readers (JUCE's) for files this tool wrote itself.
juce::AudioFormatManager& audioFormats();

// Length of an audio file in seconds as its header claims; 0 when unreadable.
double durationSeconds (const juce::File&);
} // namespace kelvaro::host
