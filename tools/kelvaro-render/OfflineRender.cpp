#include "OfflineRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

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
juce::AudioFormat* outputFormatFor (const juce::File& file)
{
    const auto ext = file.getFileExtension().toLowerCase();
    if (ext == ".wav")
        return audioFormats().findFormatForFileExtension ("wav");
    if (ext == ".flac")
        return audioFormats().findFormatForFileExtension ("flac");
    return nullptr;
}

std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
{
    return std::unique_ptr<juce::AudioFormatReader> (audioFormats().createReaderFor (file));
}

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
} // namespace

double durationSeconds (const juce::File& file)
{
    auto reader = openReader (file);
    return reader != nullptr && reader->sampleRate > 0.0 ? (double) reader->lengthInSamples / reader->sampleRate : 0.0;
}

juce::String checkRenderPaths (const RenderRequest& request)
{
    if (! request.input.existsAsFile())
        return "no input file " + request.input.getFullPathName();
    if (request.output == request.input)
        return "the output must not be the input file";
    if (outputFormatFor (request.output) == nullptr)
        return "unknown output format \"" + request.output.getFileExtension() + "\" (use .wav or .flac)";
    if (openReader (request.input) == nullptr)
        return "cannot read " + request.input.getFullPathName() + " as WAV, AIFF or FLAC";
    if (request.blockSize < 1 || request.blockSize > 65536)
        return "block size must be 1 to 65536";
    return {};
}

RenderResult renderFile (juce::AudioPluginInstance& plugin, const RenderRequest& request)
{
    RenderResult result;
    if (auto problem = checkRenderPaths (request); problem.isNotEmpty())
        return { false, problem };

    auto reader = openReader (request.input);
    result.sampleRate = reader->sampleRate;
    result.numChannels = (int) reader->numChannels;
    result.numFrames = reader->lengthInSamples;

    if (auto problem = prepareLayout (plugin, result.numChannels); problem.isNotEmpty())
        return { false, problem };

    auto* format = outputFormatFor (request.output);
    const int bits = format->getPossibleBitDepths().contains (32) ? 32 : 24;
    if (! format->getPossibleSampleRates().contains ((int) result.sampleRate))
        return { false, format->getFormatName() + " cannot store " + juce::String (result.sampleRate) + " Hz" };

    if (! request.output.getParentDirectory().createDirectory())
        return { false, "cannot create " + request.output.getParentDirectory().getFullPathName() };

    juce::TemporaryFile temp (request.output);
    {
        auto stream = temp.getFile().createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer;
        if (stream != nullptr)
            writer.reset (format->createWriterFor (stream.get(), result.sampleRate, (unsigned int) result.numChannels,
                                                   bits, {}, 0));
        if (writer == nullptr)
            return { false, "cannot write " + request.output.getFullPathName() };
        stream.release(); // the writer owns it now

        plugin.setNonRealtime (true);
        plugin.prepareToPlay (result.sampleRate, request.blockSize);

        juce::AudioBuffer<float> buffer (result.numChannels, request.blockSize);
        juce::MidiBuffer midi;
        for (juce::int64 done = 0; done < result.numFrames;)
        {
            const int n = (int) std::min<juce::int64> (request.blockSize, result.numFrames - done);
            buffer.setSize (result.numChannels, n, false, false, true);
            reader->read (&buffer, 0, n, done, true, true);
            plugin.processBlock (buffer, midi);
            midi.clear();
            if (! writer->writeFromAudioSampleBuffer (buffer, 0, n))
                return { false, "write failed for " + request.output.getFullPathName() };
            done += n;
            if (request.onProgress)
                request.onProgress ((double) done / (double) result.numFrames);
        }
        plugin.releaseResources();
    } // the writer flushes and closes the file here

    if (! temp.overwriteTargetFileWithTemporary())
        return { false, "cannot move the result to " + request.output.getFullPathName() };

    result.ok = true;
    return result;
}
} // namespace kelvaro::host
