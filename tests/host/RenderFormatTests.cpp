/*
 * Drives kelvaro-render through the RenderTool fixture: inputs are written with libsndfile into
 * the fixture's dir, the tool is run on them and the results are read back. Each test loops over a
 * table of cases and streams the case into its failure message. ASSERT stops a case where the
 * later checks would mean nothing, and EXPECT is used elsewhere. The cases cover sample rates each
 * output format must keep or refuse, containers whose content disagrees with their name, exact
 * integer round trips with the plug-in switched off, and the clipping report for integer outputs.
 */
#include "RenderToolSupport.h"

// kelvaro-render's formats: any rate, the format read from the content, and
// integer sources coming back bit for bit with the plug-in off.
using namespace render_tests;

TEST_F (RenderTool, KeepsAnySampleRate)
{
    struct Case
    {
        // Rate written into the input header; the signal's own length does not depend on it.
        int rate;
        // Whether the FLAC output should succeed; the table puts the boundary between 655350 and
        // 705600, and WAV is expected to take every rate.
        bool flacCanHoldIt;
    };
    const Case cases[] = { { 1000, true },   { 4000, true },   { 24000, true },   { 37800, true },
                           { 44056, true },  { 44101, true },  { 47250, true },   { 50000, true },
                           { 64000, true },  { 655350, true }, { 705600, false }, { 768000, false },
                           { 1000000, false } };
    for (const auto& c : cases)
    {
        const auto in = dir.getChildFile ("in-" + juce::String (c.rate) + ".wav");
        // The buffer is built at 44100 for 0.05 s, i.e. 2205 frames, and written unchanged under
        // each header rate, so every output must hold 2 × 2205 = 4410 samples whatever c.rate is.
        ASSERT_TRUE (writeSndfile (in, SF_FORMAT_WAV | SF_FORMAT_PCM_16, c.rate, makeSignal (2, 44100.0, 0.05)));
        for (const char* ext : { ".wav", ".flac" })
        {
            const auto out = dir.getChildFile ("out-" + juce::String (c.rate) + ext);
            const auto run = runTool ({ in.getFullPathName(), out.getFullPathName(), "--set", "speed=70" });
            const bool expectOk = juce::String (ext) == ".wav" || c.flacCanHoldIt;
            // A wrong exit here would make the rate and length checks below meaningless, so the
            // case stops.
            ASSERT_EQ (run.exitCode == 0, expectOk) << c.rate << ext << ": " << run.output;
            if (! expectOk)
            {
                // A refused FLAC must explain itself and must not leave a partial output behind.
                EXPECT_TRUE (run.output.contains ("FLAC cannot store")) << run.output;
                EXPECT_FALSE (out.exists());
                continue;
            }
            int rate = 0, channels = 0;
            const auto samples = readSamples (out, &rate, &channels);
            EXPECT_EQ (rate, c.rate) << ext;
            EXPECT_EQ (channels, 2);
            // The count covers both channels; any conversion of the rate would change it, so this
            // backs up the rate check.
            EXPECT_EQ (samples.size(), (size_t) (2 * 2205)) << c.rate << ext;
        }
    }
}

TEST_F (RenderTool, ReadsTheFormatFromTheContentNotTheName)
{
    // 0.1 s at 48000 is 4800 frames, the reference length for every case below.
    const auto signal = makeSignal (2, 48000.0, 0.1);
    struct Case
    {
        const char* name;
        int format;
    };
    // Several names mismatch their contents, e.g. WAV data in a .aiff, FLAC in a .wav and a file
    // with no extension, so the tool passes only if it identifies the container from the bytes.
    const Case cases[] = {
        { "float.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT }, // AIFF-C
        { "int.aifc", SF_FORMAT_AIFF | SF_FORMAT_PCM_24 },
        { "wav-named.aiff", SF_FORMAT_WAV | SF_FORMAT_PCM_16 },
        { "flac-named.wav", SF_FORMAT_FLAC | SF_FORMAT_PCM_16 },
        { "no-extension", SF_FORMAT_WAV | SF_FORMAT_PCM_24 },
        { "double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE },
        { "w64.w64", SF_FORMAT_W64 | SF_FORMAT_PCM_24 },
        { "rf64.rf64", SF_FORMAT_RF64 | SF_FORMAT_FLOAT },
        { "caf.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16 },
        { "vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS },
        { "opus.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS },
        { "mp3.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III },
    };
    for (const auto& c : cases)
    {
        const auto in = dir.getChildFile (c.name);
        // sf_strerror with a null handle gives libsndfile's last global error, which explains a
        // failed write such as a codec libsndfile cannot encode.
        ASSERT_TRUE (writeSndfile (in, c.format, 48000, signal)) << c.name << ": " << sf_strerror (nullptr);
        const auto out = dir.getChildFile (juce::String (c.name) + "-out.wav");
        const auto run = runTool ({ in.getFullPathName(), out.getFullPathName(), "--set", "speed=99" });
        ASSERT_EQ (run.exitCode, 0) << c.name << ": " << run.output;
        double rate = 0.0;
        const auto rendered = read (out, &rate);
        EXPECT_EQ (rate, 48000.0) << c.name;
        EXPECT_EQ (rendered.getNumChannels(), 2) << c.name;
        // Lossy codecs may pad or trim a little at the ends.
        EXPECT_NEAR (rendered.getNumSamples(), signal.getNumSamples(), 2000) << c.name;
        // An RMS above 0.1 on channel 0 shows real audio was decoded, not silence of the right
        // length.
        EXPECT_GT (rendered.getRMSLevel (0, 0, rendered.getNumSamples()), 0.1f) << c.name;
    }
}

TEST_F (RenderTool, IntegerSourcesComeBackBitForBitWithThePluginOff)
{
    // A full-scale ramp hits every step near both ends of the range.
    juce::AudioBuffer<float> ramp (2, 20000);
    // Channel 0 rises from -1.0 to +1.0 and channel 1 falls from +1.0 to -1.0 over 20000 frames,
    // so each channel reaches both extremes.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < ramp.getNumSamples(); ++i)
            ramp.setSample (ch, i, juce::jmap ((float) i, 0.0f, 19999.0f, ch == 0 ? -1.0f : 1.0f, ch == 0 ? 1.0f : -1.0f));

    struct Case
    {
        const char* name;
        int format;
    };
    const Case sources[] = {
        { "pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 },   { "pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24 },
        { "pcm16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16 }, { "pcm24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24 },
        { "pcm24.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24 }, { "pcm8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8 },
    };
    for (const auto& c : sources)
    {
        const auto in = dir.getChildFile (c.name);
        ASSERT_TRUE (writeSndfile (in, c.format, 44100, ramp)) << c.name;
        // The reference is the source as read back after its own integer quantisation, not the
        // float ramp, so only the tool's path is under test.
        const auto original = readSamples (in);
        ASSERT_EQ (original.size(), (size_t) (2 * 20000));
        for (const char* ext : { ".wav", ".flac" })
        {
            const auto out = dir.getChildFile (juce::String (c.name) + "-off" + ext);
            // With the effect off, any difference can only come from decoding or encoding.
            const auto run = runTool ({ in.getFullPathName(), out.getFullPathName(), "--set", "enabled=Off" });
            ASSERT_EQ (run.exitCode, 0) << run.output;
            // The ramp touches full scale, yet a bypassed integer source must not be reported as
            // clipped.
            EXPECT_FALSE (run.output.contains ("clipped")) << run.output;
            const auto rendered = readSamples (out);
            ASSERT_EQ (rendered.size(), original.size()) << c.name << " -> " << ext;
            size_t differing = 0;
            // exactlyEqual applies no tolerance, so a single step of difference counts.
            for (size_t i = 0; i < original.size(); ++i)
                if (! juce::exactlyEqual (rendered[i], original[i]))
                    ++differing;
            EXPECT_EQ (differing, 0u) << c.name << " -> " << ext;
        }
    }
}

TEST_F (RenderTool, IntegerOutputsThatClipSaySo)
{
    // -4 dBFS of air-band content; speed 149 in HIGH lifts it far above full scale.
    auto signal = makeSignal (2, 48000.0, 0.2);
    // Scales the peak across both channels to -4 dBFS: the gain 10^(-4/20) ≈ 0.631 is divided by
    // the current magnitude.
    signal.applyGain (juce::Decibels::decibelsToGain (-4.0f) / signal.getMagnitude (0, signal.getNumSamples()));
    const auto in = dir.getChildFile ("loud.wav");
    // Stored as float so the input keeps its exact level and does not clip itself.
    ASSERT_TRUE (writeSndfile (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, signal));

    const auto flac = runTool ({ in.getFullPathName(), dir.getChildFile ("loud.flac").getFullPathName(), "--set",
                                 "speed=149", "--set", "mode=HIGH" });
    ASSERT_EQ (flac.exitCode, 0) << flac.output;
    const auto warnings = juce::StringArray::fromLines (flac.output.trim());
    int warningLines = 0;
    // Counts every line mentioning clipping, so a warning repeated per block or channel fails the
    // check of exactly one.
    for (const auto& line : warnings)
        warningLines += line.contains ("samples clipped") ? 1 : 0;
    EXPECT_EQ (warningLines, 1) << flac.output;
    EXPECT_TRUE (flac.output.contains ("dBFS")) << flac.output;
    // The warning must give a dBFS figure and mention .wav.
    EXPECT_TRUE (flac.output.contains (".wav")) << flac.output;

    // The float WAV keeps the peaks and has nothing to warn about.
    const auto wav = runTool ({ in.getFullPathName(), dir.getChildFile ("loud-out.wav").getFullPathName(), "--set",
                                "speed=149", "--set", "mode=HIGH" });
    ASSERT_EQ (wav.exitCode, 0);
    EXPECT_FALSE (wav.output.contains ("clipped")) << wav.output;
    // 0.2 s at 48000 is 9600 frames, so this scans the whole of channel 0 for a peak above full
    // scale.
    EXPECT_GT (read (dir.getChildFile ("loud-out.wav")).getMagnitude (0, 0, 9600), 1.0f);
}
