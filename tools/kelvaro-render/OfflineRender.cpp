#include "OfflineRender.h"

#include "AudioFiles.h"
#include "OutputFile.h"

namespace kelvaro::host
{
juce::AudioFormatManager& audioFormats()
{
    static juce::AudioFormatManager manager;
    if (manager.getNumKnownFormats() == 0)
    {
        manager.registerFormat (new juce::WavAudioFormat(), true);
        manager.registerFormat (new juce::AiffAudioFormat(), false);
        manager.registerFormat (new juce::FlacAudioFormat(), false);
    }
    return manager;
}

namespace
{
juce::String prepareLayout (juce::AudioPluginInstance& plugin, int numChannels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    if (set.isDisabled() || ! plugin.checkBusesLayoutSupported (layout) || ! plugin.setBusesLayout (layout))
        return "the plug-in does not accept " + juce::String (numChannels) + "-channel audio";
    return {};
}

juce::String seconds (juce::int64 frames, double rate)
{
    return juce::String ((double) frames / rate, 2) + " s";
}

void deinterleave (const float* source, juce::AudioBuffer<float>& buffer, int frames)
{
    const int channels = buffer.getNumChannels();
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* d = buffer.getWritePointer (ch);
        for (int i = 0; i < frames; ++i)
            d[i] = source[i * channels + ch];
    }
}

void interleave (const juce::AudioBuffer<float>& buffer, float* destination, int frames)
{
    const int channels = buffer.getNumChannels();
    for (int ch = 0; ch < channels; ++ch)
    {
        const auto* s = buffer.getReadPointer (ch);
        for (int i = 0; i < frames; ++i)
            destination[i * channels + ch] = s[i];
    }
}
} // namespace

double durationSeconds (const juce::File& file)
{
    juce::String ignored;
    auto reader = AudioFileReader::open (file, ignored);
    return reader != nullptr && reader->info().sampleRate > 0
               ? (double) reader->info().claimedFrames / reader->info().sampleRate
               : 0.0;
}

juce::String checkRenderPaths (const RenderRequest& request)
{
    if (auto problem = checkInputPath (request.inputArgument, request.input); problem.isNotEmpty())
        return problem;
    OutputKind kind;
    if (! outputKindFor (request.output, kind))
        return "unknown output format \"" + request.output.getFileExtension() + "\" (use .wav or .flac)";
    if (auto problem = checkOutputPath (request.input, request.output); problem.isNotEmpty())
        return problem;
    if (request.blockSize < 1 || request.blockSize > 65536)
        return "block size must be 1 to 65536";
    juce::String error;
    auto reader = AudioFileReader::open (request.input, error);
    if (reader == nullptr)
        return error;
    return checkOutputRate (kind, reader->info().sampleRate);
}

RenderResult renderFile (juce::AudioPluginInstance& plugin, const RenderRequest& request)
{
    RenderResult result;
    if (auto problem = checkRenderPaths (request); problem.isNotEmpty())
        return { false, problem };

    juce::String error;
    auto reader = AudioFileReader::open (request.input, error);
    if (reader == nullptr)
        return { false, error };
    const auto& info = reader->info();
    result.sampleRate = info.sampleRate;
    result.numChannels = info.numChannels;
    result.claimedFrames = info.claimedFrames;

    if (auto problem = prepareLayout (plugin, result.numChannels); problem.isNotEmpty())
        return { false, problem };

    // The first block shows whether there is any audio at all, before an
    // output file exists.
    const int channels = result.numChannels;
    juce::HeapBlock<float> interleaved ((size_t) request.blockSize * (size_t) channels);
    int n = reader->readInterleaved (interleaved, request.blockSize);
    if (n == 0)
        return { false, request.input.getFullPathName() + " holds no audio" };

    OutputKind kind;
    outputKindFor (request.output, kind);
    auto pending = PendingOutput::create (request.output, error);
    if (pending == nullptr)
        return { false, error };
    auto writer = AudioFileWriter::open (pending->takeDescriptor(), kind, info.sampleRate, channels, error);
    if (writer == nullptr)
        return { false, "cannot write " + request.output.getFullPathName() + ": " + error };

    plugin.setNonRealtime (true);
    plugin.prepareToPlay (result.sampleRate, request.blockSize);
    juce::AudioBuffer<float> buffer (channels, request.blockSize);
    juce::MidiBuffer midi;
    for (; n > 0; n = reader->readInterleaved (interleaved, request.blockSize))
    {
        buffer.setSize (channels, n, false, false, true);
        deinterleave (interleaved, buffer, n);
        plugin.processBlock (buffer, midi);
        midi.clear();
        interleave (buffer, interleaved, n);
        if (! writer->writeInterleaved (interleaved, n))
            return { false, "write failed for " + request.output.getFullPathName() };
        result.numFrames += n;
        if (request.onProgress)
            request.onProgress (result.numFrames, std::max (result.claimedFrames, result.numFrames));
    }
    plugin.releaseResources();

    result.clippedSamples = writer->clippedSamples();
    result.peak = writer->peak();
    if (! writer->close())
        return { false, "write failed for " + request.output.getFullPathName() };
    if (auto problem = pending->commit(); problem.isNotEmpty())
        return { false, problem };

    result.ok = true;
    return result;
}

juce::String truncationWarning (const RenderResult& r)
{
    if (r.claimedFrames <= r.numFrames || r.sampleRate <= 0.0)
        return {};
    return "header claims " + seconds (r.claimedFrames, r.sampleRate) + ", file holds "
           + seconds (r.numFrames, r.sampleRate);
}

juce::String clippingWarning (const RenderResult& r, const juce::File& output)
{
    if (r.clippedSamples == 0)
        return {};
    const auto peakDb = juce::Decibels::gainToDecibels ((double) r.peak, -200.0);
    return juce::String (r.clippedSamples) + " samples clipped in " + output.getFileName() + " (peak "
           + (peakDb > 0.0 ? "+" : "") + juce::String (peakDb, 1)
           + " dBFS); write a .wav (32-bit float) to keep them, or lower the fan speed";
}
} // namespace kelvaro::host
