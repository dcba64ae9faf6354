#include "RenderToolSupport.h"

#include "SignalAnalysis.h"

// Loudness and peaks as ITU-R BS.1770 defines them, measured on signals whose
// figures the standard fixes, and the batch report that carries them.
using namespace render_tests;
using kelvaro::host::analyse;

namespace
{
juce::AudioBuffer<float> sine (int channels, double rate, double seconds, double frequency, double peakDb,
                               double phase = 0.0)
{
    const int frames = (int) (rate * seconds);
    const auto amplitude = std::pow (10.0, peakDb / 20.0);
    juce::AudioBuffer<float> b (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
            b.setSample (ch, i, (float) (amplitude * std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate + phase)));
    return b;
}
} // namespace

TEST (RenderLoudness, SinesReadTheLoudnessTheStandardGivesThem)
{
    struct Case
    {
        int channels;
        double rate;
        double expectedLufs;
    };
    // 1 kHz peaking at -20 dBFS: -20 LUFS when in both channels, 3 dB less alone.
    const Case cases[] = { { 2, 48000.0, -20.0 }, { 1, 48000.0, -23.0 }, { 2, 44100.0, -20.0 }, { 1, 96000.0, -23.0 } };
    for (const auto& c : cases)
    {
        const auto report = analyse (sine (c.channels, c.rate, 5.0, 1000.0, -20.0), c.rate);
        EXPECT_NEAR (report.loudnessLufs, c.expectedLufs, 0.1) << c.channels << " channels at " << c.rate;
        EXPECT_NEAR (report.loudnessRangeLu, 0.0, 0.1); // a steady tone has no range
        EXPECT_NEAR (report.samplePeakDb, -20.0, 0.01);
    }
}

TEST (RenderLoudness, TruePeakFindsPeaksBetweenSamples)
{
    // A quarter of the rate, 45 degrees in: every sample lands at 0.707 of the
    // crest, which sits between them.
    const auto report = analyse (sine (2, 48000.0, 2.0, 12000.0, 0.0, juce::MathConstants<double>::pi / 4.0), 48000.0);
    EXPECT_NEAR (report.samplePeakDb, -3.01, 0.02);
    EXPECT_NEAR (report.truePeakDb, 0.0, 0.2);
}

TEST (RenderLoudness, SilenceHasNoLoudness)
{
    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    const auto report = analyse (silence, 48000.0);
    EXPECT_FALSE (std::isfinite (report.loudnessLufs));
    EXPECT_FALSE (std::isfinite (report.truePeakDb));
}

// The report end to end, with the effect switched off so the figures after
// are the ones before, and the inputs' known.
TEST_F (RenderTool, BatchReportHoldsOneRowPerFileWithTheLoudness)
{
    const auto writeSine = [&] (const char* name, int channels)
    {
        const auto file = dir.getChildFile (name);
        EXPECT_TRUE (writeSndfile (file, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, sine (channels, 48000.0, 3.0, 1000.0, -20.0)));
        return file;
    };
    const auto stereo = writeSine ("stereo.wav", 2);
    const auto mono = writeSine ("mono.wav", 1);
    const auto hot = dir.getChildFile ("hot.wav"); // float, 6 dB over full scale: a 24-bit FLAC must clip it
    ASSERT_TRUE (writeSndfile (hot, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, sine (2, 48000.0, 1.0, 1000.0, 6.0)));
    const auto broken = dir.getChildFile ("broken.wav");
    ASSERT_TRUE (broken.replaceWithText ("not audio"));
    const auto folder = dir.getChildFile ("out");

    for (const char* reportName : { "report.csv", "report.json" })
    {
        const auto report = dir.getChildFile (reportName);
        const auto run = runTool ({ stereo.getFullPathName(), mono.getFullPathName(), broken.getFullPathName(),
                                    hot.getFullPathName(), "--out-dir", folder.getFullPathName(), "--format", "flac",
                                    "--set", "On=0", "--report", report.getFullPathName() });
        EXPECT_EQ (run.exitCode, 1) << run.output; // the broken one failed
        EXPECT_TRUE (run.output.contains ("-20.0 -> -20.0")) << run.output;
        EXPECT_TRUE (run.output.contains ("-23.0 -> -23.0")) << run.output;

        // Input path -> integrated loudness before and after, status and
        // clipped samples, as the report has them.
        std::map<juce::String, std::pair<juce::String, juce::String>> rows;
        std::map<juce::String, juce::String> status, clipped;
        if (report.hasFileExtension ("json"))
        {
            const auto parsed = juce::JSON::parse (report.loadFileAsString());
            const auto* files = parsed["files"].getArray();
            ASSERT_NE (files, nullptr) << report.loadFileAsString();
            for (const auto& row : *files)
            {
                rows[row["input"].toString()] = { row["loudness_before_lufs"].toString(), row["loudness_after_lufs"].toString() };
                status[row["input"].toString()] = row["status"].toString();
                clipped[row["input"].toString()] = row["clipped_samples"].toString();
            }
        }
        else
        {
            auto lines = juce::StringArray::fromLines (report.loadFileAsString().trimEnd());
            ASSERT_GT (lines.size(), 1);
            juce::StringArray header;
            header.addTokens (lines[0], ",", "\"");
            const int in = header.indexOf ("input"), st = header.indexOf ("status"),
                      before = header.indexOf ("loudness_before_lufs"), after = header.indexOf ("loudness_after_lufs"),
                      clip = header.indexOf ("clipped_samples");
            ASSERT_TRUE (in >= 0 && st >= 0 && before >= 0 && after >= 0 && clip >= 0) << lines[0];
            for (int i = 1; i < lines.size(); ++i)
            {
                juce::StringArray fields;
                fields.addTokens (lines[i], ",", "\"");
                ASSERT_EQ (fields.size(), header.size()) << lines[i];
                rows[fields[in]] = { fields[before], fields[after] };
                status[fields[in]] = fields[st];
                clipped[fields[in]] = fields[clip];
            }
        }
        ASSERT_EQ (rows.size(), 4u) << reportName;
        for (const auto& [file, expected] : { std::pair { stereo, -20.0 }, std::pair { mono, -23.0 } })
        {
            const auto& row = rows[file.getFullPathName()];
            EXPECT_EQ (status[file.getFullPathName()], "rendered");
            EXPECT_NEAR (row.first.getDoubleValue(), expected, 0.1) << reportName << " " << file.getFileName();
            EXPECT_NEAR (row.second.getDoubleValue(), expected, 0.1) << reportName << " " << file.getFileName();
            EXPECT_EQ (clipped[file.getFullPathName()].getDoubleValue(), 0.0);
        }
        // Half of each cycle is over full scale.
        EXPECT_GT (clipped[hot.getFullPathName()].getDoubleValue(), 40000.0) << reportName;
        EXPECT_EQ (status[broken.getFullPathName()], "failed");
        EXPECT_TRUE (rows[broken.getFullPathName()].first.isEmpty()) << "a failed file has no loudness";
    }
}
