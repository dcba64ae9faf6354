/*
 * Reads a WAV or AIFF file's chunk headers directly to learn how many frames it claims to hold.
 * framesClaimedByHeader checks the 12-byte container header, then walks the chunks with riffClaim
 * or aiffClaim according to the form; a failed read, a bad seek or an unrecognised layout yields
 * 0.
 */
#include "HeaderClaim.h"

namespace kelvaro::host
{
namespace
{
juce::uint32 read32 (juce::InputStream& in, bool bigEndian)
{
    return bigEndian ? (juce::uint32) in.readIntBigEndian() : (juce::uint32) in.readInt();
}

juce::uint16 read16 (juce::InputStream& in, bool bigEndian)
{
    return bigEndian ? (juce::uint16) in.readShortBigEndian() : (juce::uint16) in.readShort();
}

// RIFF/RIFX: the data chunk's size over the block alignment from "fmt ".
juce::int64 riffClaim (juce::InputStream& in, bool bigEndian)
{
    juce::uint16 blockAlign = 0;
    while (! in.isExhausted())
    {
        char id[4];
        if (in.read (id, 4) != 4)
            return 0;
        const auto size = read32 (in, bigEndian);
        // Chunks are padded to an even length, so an odd size adds one byte; e.g. a chunk of size
        // 7 puts the next chunk 8 bytes after its data starts.
        const auto next = in.getPosition() + size + (size & 1);
        if (std::memcmp (id, "fmt ", 4) == 0 && size >= 14)
        {
            // Skips the format tag, channel count, sample rate and byte rate to reach the block
            // alignment.
            in.skipNextBytes (12);
            blockAlign = read16 (in, bigEndian);
        }
        else if (std::memcmp (id, "data", 4) == 0)
            return blockAlign > 0 ? (juce::int64) size / blockAlign : 0;
        if (! in.setPosition (next))
            return 0;
    }
    return 0;
}

// AIFF and AIFF-C: the frame count in "COMM".
juce::int64 aiffClaim (juce::InputStream& in)
{
    while (! in.isExhausted())
    {
        char id[4];
        if (in.read (id, 4) != 4)
            return 0;
        const auto size = (juce::uint32) in.readIntBigEndian();
        const auto next = in.getPosition() + size + (size & 1);
        if (std::memcmp (id, "COMM", 4) == 0 && size >= 6)
        {
            // Skips the channel count to reach the 32-bit frame count.
            in.skipNextBytes (2);
            return (juce::uint32) in.readIntBigEndian();
        }
        if (! in.setPosition (next))
            return 0;
    }
    return 0;
}
} // namespace

juce::int64 framesClaimedByHeader (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return 0;
    char riff[4], type[4];
    if (in.read (riff, 4) != 4)
        return 0;
    // Skips the container's overall size, which is not used.
    in.skipNextBytes (4);
    if (in.read (type, 4) != 4)
        return 0;

    if (std::memcmp (riff, "RIFF", 4) == 0 && std::memcmp (type, "WAVE", 4) == 0)
        return riffClaim (in, false);
    if (std::memcmp (riff, "RIFX", 4) == 0 && std::memcmp (type, "WAVE", 4) == 0)
        return riffClaim (in, true);
    if (std::memcmp (riff, "FORM", 4) == 0 && (std::memcmp (type, "AIFF", 4) == 0 || std::memcmp (type, "AIFC", 4) == 0))
        return aiffClaim (in);
    return 0;
}
} // namespace kelvaro::host
