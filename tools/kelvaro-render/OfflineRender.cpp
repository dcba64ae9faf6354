/*
 * Runs an audio file through a hosted plug-in offline and writes the result to a temporary output
 * that is moved into place only at the end. checkRenderPaths validates what it can before any work
 * starts. FileRender::start opens the reader, sets the plug-in's buses to the file's channel
 * count, reads a first block, then creates the pending output and its writer before preparing the
 * plug-in. process loops block by block, converting between the file's interleaved samples and the
 * plug-in's per-channel buffer, then closes and commits. failWith records an error and drops the
 * Files bundle, and renderFile chains the three steps on one thread.
 */
#include "OfflineRender.h"

#include "AudioFiles.h"
#include "OutputFile.h"

#include <utility>

namespace kelvaro::host
{
// The manager is built on first call, with WAV registered as the default format and AIFF and FLAC
// after it; the count check keeps later calls from registering the formats again.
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
// Asks for one input and one output bus, both the canonical set for the file's channel count (mono
// for 1, stereo for 2). A disabled set is refused without asking the plug-in; an empty result
// means the layout is now in effect.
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

// Two decimals, e.g. 96000 frames at 48000 Hz gives "2.00 s"; callers make sure the rate is
// positive.
juce::String seconds (juce::int64 frames, double rate)
{
    return juce::String ((double) frames / rate, 2) + " s";
}

// Splits frame-major samples (L0 R0 L1 R1 ...) into separate channels; source must hold frames *
// channels floats. For stereo, sample i of channel 1 comes from source[2i + 1].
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

// The inverse of deinterleave, writing into the same frame-major layout so the processed block can
// reuse the read buffer.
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

// Uses the header's claimed frame count, not the audio actually present; an unreadable file or a
// non-positive rate gives 0, and the open error is dropped.
double durationSeconds (const juce::File& file)
{
    juce::String ignored;
    auto reader = AudioFileReader::open (file, ignored);
    return reader != nullptr && reader->info().sampleRate > 0
               ? (double) reader->info().claimedFrames / reader->info().sampleRate
               : 0.0;
}

// Stops at the first problem, in this order: input path, output extension, output path against the
// input, block size, then opening the input to learn its rate. That reader is closed on return;
// start opens its own.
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

// Everything that exists only while a render runs. Members are destroyed in reverse order, so the
// writer, which owns the temporary file's descriptor, goes before the pending output removes an
// uncommitted file.
struct FileRender::Files
{
    std::unique_ptr<AudioFileReader> reader;
    std::unique_ptr<PendingOutput> pending;
    std::unique_ptr<AudioFileWriter> writer;
    std::unique_ptr<SignalMeter> before, after;
    juce::HeapBlock<float> interleaved;
    // Frames in the block start() read ahead; process() handles that block before reading more.
    int firstBlock = 0;
};

FileRender::FileRender (juce::AudioPluginInstance& p, const RenderRequest& r) : plugin (p), request (r) {}

// Covers an owner that never called releasePlugin after a successful start.
FileRender::~FileRender()
{
    if (prepared)
        plugin.releaseResources();
}

// Always returns false so callers can write return failWith(...). Resetting files also closes the
// reader and writer; values already stored in outcome stay as they were.
bool FileRender::failWith (const juce::String& message)
{
    outcome.ok = false;
    outcome.error = message;
    files.reset(); // removes any temporary output
    return false;
}

bool FileRender::start()
{
    if (auto problem = checkRenderPaths (request); problem.isNotEmpty())
        return failWith (problem);

    juce::String error;
    files = std::make_unique<Files>();
    files->reader = AudioFileReader::open (request.input, error);
    if (files->reader == nullptr)
        return failWith (error);
    const auto& info = files->reader->info();
    outcome.sampleRate = info.sampleRate;
    outcome.numChannels = info.numChannels;
    outcome.claimedFrames = info.claimedFrames;

    if (auto problem = prepareLayout (plugin, outcome.numChannels); problem.isNotEmpty())
        return failWith (problem);

    // The first block shows whether there is any audio at all, before an
    // output file exists.
    const int channels = outcome.numChannels;
    // One block of interleaved frames, reused for reading, for the processed output and for
    // writing. The size_t casts keep blockSize * channels out of int arithmetic.
    files->interleaved.allocate ((size_t) request.blockSize * (size_t) channels, false);
    // readInterleaved returns the frames actually read; 0 means the input has no audio left.
    files->firstBlock = files->reader->readInterleaved (files->interleaved, request.blockSize);
    if (files->firstBlock == 0)
        return failWith (request.input.getFullPathName() + " holds no audio");

    OutputKind kind;
    // The return value is not needed here: checkRenderPaths above already rejected an unknown
    // extension.
    outputKindFor (request.output, kind);
    files->pending = PendingOutput::create (request.output, error);
    if (files->pending == nullptr)
        return failWith (error);
    // The writer takes over the temporary file's descriptor; pending keeps only the path, for
    // commit or removal.
    files->writer = AudioFileWriter::open (files->pending->takeDescriptor(), kind, info.sampleRate, channels, error);
    if (files->writer == nullptr)
        return failWith ("cannot write " + request.output.getFullPathName() + ": " + error);
    // The meters exist only when measuring, always as a pair: before sees the input, after the
    // plug-in's output.
    if (request.measure)
    {
        files->before = std::make_unique<SignalMeter> (channels, outcome.sampleRate);
        files->after = std::make_unique<SignalMeter> (channels, outcome.sampleRate);
    }

    // prepareToPlay comes last, so every earlier failure leaves it uncalled and prepared false;
    // the flag tells releasePlugin and the destructor whether releaseResources is owed.
    plugin.setNonRealtime (true);
    plugin.prepareToPlay (outcome.sampleRate, request.blockSize);
    prepared = true;
    return true;
}

// Needs a successful start(), since it dereferences files. The loop starts with the read-ahead
// block and stops when a read returns 0, so only frames really present are processed.
bool FileRender::process()
{
    const int channels = outcome.numChannels;
    auto& f = *files;
    // Allocated once at full block size; setSize with avoidReallocating only shortens the visible
    // length for a short final block.
    juce::AudioBuffer<float> buffer (channels, request.blockSize);
    juce::MidiBuffer midi;
    for (int n = f.firstBlock; n > 0; n = f.reader->readInterleaved (f.interleaved, request.blockSize))
    {
        if (f.before != nullptr)
            f.before->addInterleaved (f.interleaved, n);
        buffer.setSize (channels, n, false, false, true);
        deinterleave (f.interleaved, buffer, n);
        // Processes in place with an empty MIDI buffer, which is cleared afterwards so events the
        // plug-in adds do not reach the next block.
        plugin.processBlock (buffer, midi);
        midi.clear();
        interleave (buffer, f.interleaved, n);
        if (! f.writer->writeInterleaved (f.interleaved, n))
            return failWith ("write failed for " + request.output.getFullPathName());
        if (f.after != nullptr)
            f.after->addInterleaved (f.interleaved, n);
        outcome.numFrames += n;
        // The total passed on is never below the frames done, e.g. claimed 1000 and done 1500
        // reports (1500, 1500).
        if (request.onProgress)
            request.onProgress (outcome.numFrames, std::max (outcome.claimedFrames, outcome.numFrames));
    }

    outcome.clippedSamples = f.writer->clippedSamples();
    outcome.peak = f.writer->peak();
    // One check serves both reports because start creates the meters together.
    if (f.before != nullptr)
    {
        outcome.before = f.before->report();
        outcome.after = f.after->report();
    }
    // Closing must succeed before commit, so only a complete file is renamed over the destination.
    if (! f.writer->close())
        return failWith ("write failed for " + request.output.getFullPathName());
    if (auto problem = f.pending->commit(); problem.isNotEmpty())
        return failWith (problem);
    // After commit the temporary is the destination, so dropping files removes nothing.
    files.reset();
    outcome.ok = true;
    return true;
}

// std::exchange clears the flag, so a second call or the destructor does not release again.
void FileRender::releasePlugin()
{
    if (std::exchange (prepared, false))
        plugin.releaseResources();
}

// Everything runs on the calling thread; releasePlugin runs whether or not processing succeeded
// and does nothing when start failed.
RenderResult renderFile (juce::AudioPluginInstance& plugin, const RenderRequest& request)
{
    FileRender render (plugin, request);
    if (render.start())
        render.process();
    render.releasePlugin();
    return render.result();
}

// Empty unless fewer frames were read than claimed, e.g. 480000 claimed and 240000 read at 48000
// Hz gives "header claims 10.00 s, file holds 5.00 s".
juce::String truncationWarning (const RenderResult& r)
{
    if (r.claimedFrames <= r.numFrames || r.sampleRate <= 0.0)
        return {};
    return "header claims " + seconds (r.claimedFrames, r.sampleRate) + ", file holds "
           + seconds (r.numFrames, r.sampleRate);
}

// Empty when nothing clipped. A peak of 1.5 shows as "+3.5 dBFS"; a zero peak maps to the -200
// floor instead of minus infinity.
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
