/*
 * Reads and writes sound files through libsndfile. The handle sits in SndFile, so the header only
 * forward-declares it. The reader opens a path by descriptor, records rate, channels, bit depth, a
 * readable format name and the larger of libsndfile's and the header's frame counts, then returns
 * samples as normalised floats. The writer takes a descriptor and writes either float WAV (RF64
 * when needed) or 24-bit FLAC, quantising FLAC samples itself and counting peak and clipped
 * samples. close() writes the final header; the destructor calls it too but cannot report failure.
 */
#include "AudioFiles.h"

#include "HeaderClaim.h"

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kelvaro::host
{
// Holds the libsndfile handle so that AudioFiles.h needs no libsndfile include.
struct SndFile
{
    SNDFILE* file;
};

namespace
{
// FLAC's own limit in libFLAC's encoder.
constexpr int maxFlacRate = 655350;
// Width of the FLAC output; it must agree with SF_FORMAT_PCM_24 in AudioFileWriter::open and sets
// the quantising scale in writeInterleaved.
constexpr int flacBits = 24;

// Asks libsndfile for the name of the major type only (the subtype bits are masked off); any
// failed query gives the generic "audio".
juce::String majorFormatName (int format)
{
    SF_FORMAT_INFO f {};
    f.format = format & SF_FORMAT_TYPEMASK;
    if (sf_command (nullptr, SFC_GET_FORMAT_INFO, &f, sizeof (f)) == 0)
        return f.name;
    return "audio";
}

// Only PCM subtypes have an integer width; float, double and compressed subtypes give 0, which
// AudioFileInfo uses to mean not integer.
int integerBitsOf (int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: return 8;
        case SF_FORMAT_PCM_16: return 16;
        case SF_FORMAT_PCM_24: return 24;
        case SF_FORMAT_PCM_32: return 32;
        default: return 0;
    }
}

// For example PCM_24 gives "24-bit" and FLOAT gives "32-bit float"; any other subtype gives an
// empty string, and open then adds no suffix.
juce::String subFormatName (int format)
{
    if (const int bits = integerBitsOf (format); bits > 0)
        return juce::String (bits) + "-bit";
    switch (format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_FLOAT: return "32-bit float";
        case SF_FORMAT_DOUBLE: return "64-bit float";
        default: return {};
    }
}
} // namespace

std::unique_ptr<AudioFileReader> AudioFileReader::open (const juce::File& file, juce::String& error)
{
    // O_NONBLOCK: a FIFO or device must never hang the open; callers check for
    // a regular file first, this is the second line.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // errno is read at once, before any other call can change it, so the message names the open's
    // own failure.
    if (fd < 0)
    {
        error = "cannot open " + file.getFullPathName() + ": " + juce::String (std::strerror (errno)).toLowerCase();
        return nullptr;
    }
    ::fcntl (fd, F_SETFL, ::fcntl (fd, F_GETFL) & ~O_NONBLOCK);

    SF_INFO info {};
    // SF_TRUE hands the descriptor to libsndfile, so sf_close in the destructor also closes it.
    SNDFILE* handle = sf_open_fd (fd, SFM_READ, &info, SF_TRUE);
    if (handle == nullptr)
    {
        // sf_strerror (nullptr) reports the error of the last failed open, which is this one.
        error = "cannot read " + file.getFullPathName() + " as audio (" + juce::String (sf_strerror (nullptr)).trim()
                + ")";
        return nullptr;
    }

    // The constructor is private, so std::make_unique cannot reach it and plain new is used.
    std::unique_ptr<AudioFileReader> reader (new AudioFileReader());
    reader->handle = new SndFile { handle };
    auto& i = reader->fileInfo;
    i.sampleRate = info.samplerate;
    i.numChannels = info.channels;
    i.integerBits = integerBitsOf (info.format);
    i.flac = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC;
    i.formatName = majorFormatName (info.format);
    // For example a 24-bit WAV gets libsndfile's WAV name followed by ", 24-bit".
    if (const auto sub = subFormatName (info.format); sub.isNotEmpty())
        i.formatName << ", " << sub;
    // libsndfile trims some formats' lengths to the file; the header may say more.
    i.claimedFrames = std::max<juce::int64> (info.frames == SF_COUNT_MAX ? 0 : info.frames,
                                             framesClaimedByHeader (file));

    // Integer sources read as value / 2^(bits-1), exactly.
    sf_command (handle, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    return reader;
}

// The SndFile wrapper is deleted separately, after the libsndfile handle inside it has been
// closed.
AudioFileReader::~AudioFileReader()
{
    if (handle != nullptr)
        sf_close (handle->file);
    delete handle;
}

// sf_readf_float counts frames, not samples. Anything not positive becomes 0, so a caller's read
// loop stops at the real end of the data even when claimedFrames is larger.
int AudioFileReader::readInterleaved (float* destination, int frames)
{
    const auto got = sf_readf_float (handle->file, destination, frames);
    return got > 0 ? (int) got : 0;
}

// The extension is lowercased first, so "take.WAV" chooses WAV as well.
bool outputKindFor (const juce::File& file, OutputKind& kind)
{
    const auto ext = file.getFileExtension().toLowerCase();
    if (ext == ".wav")
        kind = OutputKind::wavFloat32;
    else if (ext == ".flac")
        kind = OutputKind::flac24;
    else
        return false;
    return true;
}

// Empty means the rate is fine; only FLAC has a ceiling, so 705600 Hz is refused for .flac but
// accepted for .wav.
juce::String checkOutputRate (OutputKind kind, int sampleRate)
{
    if (kind == OutputKind::flac24 && sampleRate > maxFlacRate)
        return "FLAC cannot store " + juce::String (sampleRate) + " Hz (at most " + juce::String (maxFlacRate)
               + " Hz); write a .wav instead";
    return {};
}

std::unique_ptr<AudioFileWriter> AudioFileWriter::open (int fd, OutputKind kind, int sampleRate, int numChannels,
                                                        juce::String& error)
{
    // libsndfile checks these fields when it opens for writing, so an unsupported combination
    // fails here rather than on the first write.
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = numChannels;
    // RF64 that stays plain WAV unless the file passes 4 GB.
    info.format = kind == OutputKind::flac24 ? (SF_FORMAT_FLAC | SF_FORMAT_PCM_24) : (SF_FORMAT_RF64 | SF_FORMAT_FLOAT);

    SNDFILE* handle = sf_open_fd (fd, SFM_WRITE, &info, SF_TRUE);
    if (handle == nullptr)
    {
        error = sf_strerror (nullptr); // libsndfile has closed the descriptor
        return nullptr;
    }
    // Only float WAV gets these settings: RF64 falls back to plain WAV below 4 GB, and
    // libsndfile's optional PEAK chunk is left out.
    if (kind == OutputKind::wavFloat32)
    {
        sf_command (handle, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
        sf_command (handle, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    }

    std::unique_ptr<AudioFileWriter> writer (new AudioFileWriter());
    writer->handle = new SndFile { handle };
    writer->kind = kind;
    writer->numChannels = numChannels;
    return writer;
}

AudioFileWriter::~AudioFileWriter()
{
    close();
}

// The peak is taken from the float input before any conversion, so values beyond full scale still
// show in peak().
bool AudioFileWriter::writeInterleaved (const float* source, int frames)
{
    // count is in samples: frames times channels.
    const int count = frames * numChannels;
    for (int i = 0; i < count; ++i)
        peakMagnitude = std::max (peakMagnitude, std::abs (source[i]));

    // Float WAV stores the values as given, above full scale too; clipped stays 0 on this path.
    if (kind == OutputKind::wavFloat32)
        return sf_writef_float (handle->file, source, frames) == frames;

    // libsndfile scales floats by 2^(bits-1) - 1 on the way out, one step short
    // of what it divides by on the way in; quantise here instead, and hand it
    // left-aligned 32-bit integers, which it stores as they are.
    if (frames > scratchFrames)
    {
        // The buffer only grows. realloc does not keep the old contents, which is fine because the
        // loop below rewrites every element it uses.
        integerScratch.realloc ((size_t) count);
        scratchFrames = frames;
    }
    // With 24 bits, scale is 8388608 and highest is 8388607. So 0.5 becomes 4194304, -1.0 becomes
    // -8388608 and fits, and +1.0 becomes 8388608, which is clipped to 8388607 and counted.
    constexpr double scale = (double) (1 << (flacBits - 1));
    constexpr double highest = scale - 1.0;
    for (int i = 0; i < count; ++i)
    {
        double q = std::nearbyint ((double) source[i] * scale);
        // Written as ! (q <= highest) so that NaN, which fails every comparison, also takes the
        // clipping branch.
        if (! (q <= highest) || q < -scale) // NaN counts as clipped and is written as silence
        {
            ++clipped;
            q = std::isnan (q) ? 0.0 : juce::jlimit (-scale, highest, q);
        }
        // Shifting left by 8 puts the 24-bit value in the top bits of the int; for example 8388607
        // becomes 2147483392.
        integerScratch[i] = (int) q * (1 << (32 - flacBits));
    }
    return sf_writef_int (handle->file, integerScratch.get(), frames) == frames;
}

// A second call finds no handle and returns true, so the destructor's call after an explicit close
// does nothing.
bool AudioFileWriter::close()
{
    if (handle == nullptr)
        return true;
    // Flushes pending data before sf_close writes the final header.
    sf_write_sync (handle->file);
    const bool ok = sf_close (handle->file) == 0;
    delete handle;
    handle = nullptr;
    return ok;
}
} // namespace kelvaro::host
