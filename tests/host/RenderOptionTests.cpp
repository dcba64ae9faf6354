/*
 * Exercises kelvaro-render's command-line handling and its progress displays. The RenderTool tests
 * run the tool with argument lists and check exit codes, that every refusal fits on one line and
 * that nothing is written after a refusal. The preset test points HOME at the fixture's folder so
 * the tool reads a user preset file the test controls, and then restores HOME. The RenderProgress
 * tests drive ProgressBar and BatchProgress directly with an injected clock, so redraw throttling
 * is checked without waiting in real time.
 */
#include "RenderToolSupport.h"

#include "ProgressBar.h"

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

// kelvaro-render's options and messages: every bad argument gets a one-line
// error naming the real problem.
using namespace render_tests;

TEST_F (RenderTool, ChoicesTakeTheirIndexAsWellAsTheirName)
{
    const auto in = writeSignal ("in.wav", 2, 48000.0, 0.2);
    const auto byName = dir.getChildFile ("name.wav"), byIndex = dir.getChildFile ("index.wav");
    // Reference render that names the mode; the run below uses index 2 and must match it sample
    // for sample.
    ASSERT_EQ (runTool ({ in.getFullPathName(), byName.getFullPathName(), "--set", "mode=HIGH", "--set", "speed=90" })
                   .exitCode, 0);
    // theme=2 and On=1 are absent from the reference run, yet the outputs must match exactly, so
    // neither may change this render.
    const auto run = runTool ({ in.getFullPathName(), byIndex.getFullPathName(), "--set", "mode=2", "--set", "speed=90",
                                "--set", "theme=2", "--set", "On=1" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (maxDifference (read (byName), read (byIndex)), 0.0f);

    // On=0 must bypass the effect completely: the rewritten output equals the input with zero
    // difference.
    ASSERT_EQ (runTool ({ in.getFullPathName(), byIndex.getFullPathName(), "--set", "On=0" }).exitCode, 0);
    EXPECT_EQ (maxDifference (read (byIndex), read (in)), 0.0f);

    // Indices that are out of range, negative or fractional are each refused.
    for (const char* bad : { "mode=4", "theme=3", "On=2", "mode=-1", "mode=1.5" })
    {
        const auto refused = runTool ({ in.getFullPathName(), byIndex.getFullPathName(), "--set", bad });
        EXPECT_NE (refused.exitCode, 0) << bad;
        // trim drops the trailing newline, so any newline still found means a message of more than
        // one line.
        EXPECT_EQ (refused.output.trim().indexOfChar ('\n'), -1) << refused.output;
    }
}

TEST_F (RenderTool, BadArgumentsNameTheRealProblem)
{
    const auto in = writeSignal ("in.wav", 2, 44100.0, 0.1);
    const auto out = dir.getChildFile ("out.wav").getFullPathName();
    const auto fifo = dir.getChildFile ("fifo.wav");
    // A named pipe with a .wav name and ordinary 0644 permissions, so the refusal must come from
    // the file's type.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    const auto folder = dir.getChildFile ("folder.wav");
    // A directory named like an audio file.
    ASSERT_TRUE (folder.createDirectory());
    // A header claiming 65535 channels.
    auto manyChannels = wavWithClaim (10, 1, 44100, 20);
    // In a canonical WAV header, bytes 22 and 23 hold the little-endian channel count, so 0xff in
    // both claims 65535 channels.
    static_cast<char*> (manyChannels.getData())[22] = (char) 0xff;
    static_cast<char*> (manyChannels.getData())[23] = (char) 0xff;
    dir.getChildFile ("many.wav").replaceWithData (manyChannels.getData(), manyChannels.getSize());

    struct Case
    {
        juce::StringArray args;
        const char* message;
    };
    const auto i = in.getFullPathName();
    // Each row pairs arguments with a phrase the error line must contain; the demo rows give
    // --seconds nan, inf, 1e9, -1 and abc, so a finite but huge or negative value is refused along
    // with non-numbers.
    const Case cases[] = {
        { { fifo.getFullPathName(), out }, "not a regular file" },
        { { folder.getFullPathName(), out }, "is a directory" },
        { { "", out }, "name is empty" },
        { { i, "" }, "name is empty" },
        { { dir.getChildFile ("many.wav").getFullPathName(), out }, "cannot read" },
        { { i, out, "--preset", "" }, "needs a preset name" },
        { { i, out, "--block", "99999999999" }, "block size" },
        { { "demo", dir.getChildFile ("demo").getFullPathName(), "--seconds", "nan" }, "--seconds needs a number" },
        { { "demo", dir.getChildFile ("demo").getFullPathName(), "--seconds", "inf" }, "--seconds needs a number" },
        { { "demo", dir.getChildFile ("demo").getFullPathName(), "--seconds", "1e9" }, "--seconds needs a number" },
        { { "demo", dir.getChildFile ("demo").getFullPathName(), "--seconds", "-1" }, "--seconds needs a number" },
        { { "demo", dir.getChildFile ("demo").getFullPathName(), "--seconds", "abc" }, "--seconds needs a number" },
    };
    for (const auto& c : cases)
    {
        const auto run = runToolExactly (c.args, dir.getChildFile ("log.txt"));
        // Every refusal exits with exactly 1, not merely non-zero.
        EXPECT_EQ (run.exitCode, 1) << c.args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (c.message)) << c.args.joinIntoString (" ") << ": " << run.output;
        // The message for the 65535-channel header must not show the count as -1.
        EXPECT_FALSE (run.output.contains ("-1-channel")) << run.output;
        EXPECT_EQ (run.output.trim().indexOfChar ('\n'), -1) << run.output;
    }
    // Refusals happen before anything is created at the output or demo path.
    EXPECT_FALSE (dir.getChildFile ("out.wav").exists());
    EXPECT_FALSE (dir.getChildFile ("demo").exists());

    // Root bypasses permission bits, so the unreadable-file case runs only for other users.
    if (::geteuid() != 0) // root may read anything
    {
        const auto locked = writeSignal ("locked.wav", 2, 44100.0, 0.1);
        ::chmod (locked.getFullPathName().toRawUTF8(), 0);
        // After chmod to mode 0 the owner cannot read the file, and the message must say
        // permission denied.
        EXPECT_TRUE (runTool ({ locked.getFullPathName(), out }).output.contains ("permission denied"));
    }

    for (const char* flag : { "-h", "--help" })
    {
        // Help counts as success: exit 0 and the usage line.
        const auto help = runTool ({ flag });
        EXPECT_EQ (help.exitCode, 0) << flag;
        EXPECT_TRUE (help.output.contains ("usage: kelvaro-render")) << help.output;
    }
}

TEST_F (RenderTool, OutputNamesAsLongAsTheFolderAllows)
{
    const auto in = writeSignal ("in.wav", 1, 44100.0, 0.05);
    // length is the whole file name including ".wav", e.g. 255 gives 251 letters plus the
    // four-character suffix.
    for (int length : { 245, 250, 255 })
    {
        const auto out = dir.getChildFile (juce::String::repeatedString ("a", length - 4) + ".wav");
        const auto run = runTool ({ in.getFullPathName(), out.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << length << ": " << run.output;
        EXPECT_TRUE (out.existsAsFile()) << length;
    }
}

TEST_F (RenderTool, PresetProblemsAreNamed)
{
    const auto in = writeSignal ("in.wav", 2, 48000.0, 0.1);
    const auto out = dir.getChildFile ("out.wav").getFullPathName();
    // Once HOME points at dir, the tool looks for user presets in this folder.
    const auto settings = dir.getChildFile (".config/VellmoorKelvaro");
    ASSERT_TRUE (settings.createDirectory());
    const auto presets = settings.getChildFile ("userPresets.xml");

    const auto oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    // Overwrite flag 1 replaces HOME for this process so the runs below use dir as home.
    setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1);
    struct Outcome
    {
        RunResult run;
        juce::String label;
    };
    std::vector<Outcome> outcomes;

    // Truncated XML, the first of three unreadable preset files.
    presets.replaceWithText ("<UserPresets><Preset name=");
    outcomes.push_back ({ runTool ({ in.getFullPathName(), out, "--preset", "Mine" }), "malformed" });
    // Six bytes, including NULs and 0xff/0xfe, that form neither text nor XML.
    const char binary[] = { 0, 1, 2, (char) 0xff, (char) 0xfe, 0 };
    presets.replaceWithData (binary, sizeof (binary));
    outcomes.push_back ({ runTool ({ in.getFullPathName(), out, "--preset", "Mine" }), "binary" });
    presets.deleteFile();
    // A folder now stands where the file was; deleteRecursively below removes it before the long
    // list is written.
    presets.createDirectory();
    outcomes.push_back ({ runTool ({ in.getFullPathName(), out, "--preset", "Mine" }), "a folder" });
    presets.deleteRecursively();

    juce::String many = "<UserPresets>";
    // 10000 valid presets named P0 to P9999, none of them Mine.
    for (int n = 0; n < 10000; ++n)
        many << "<Preset name=\"P" << n << "\" speed=\"50\" mode=\"0\" vent=\"1\" shape=\"0\" enabled=\"1\"/>";
    presets.replaceWithText (many + "</UserPresets>");
    const auto longList = runTool ({ in.getFullPathName(), out, "--preset", "Mine" });
    const auto found = runTool ({ in.getFullPathName(), out, "--preset", "P9999" });
    // HOME is restored before any assertion, and no ASSERT sits between the two setenv calls, so a
    // failure cannot leave HOME pointing at the test folder.
    setenv ("HOME", oldHome.toRawUTF8(), 1);

    for (const auto& o : outcomes)
    {
        EXPECT_NE (o.run.exitCode, 0) << o.label;
        // An unreadable file still yields the unknown-preset error, plus a note that the file
        // cannot be read.
        EXPECT_TRUE (o.run.output.contains ("unknown preset \"Mine\"")) << o.label << ": " << o.run.output;
        EXPECT_TRUE (o.run.output.contains ("cannot be read")) << o.label << ": " << o.run.output;
    }
    EXPECT_NE (longList.exitCode, 0);
    EXPECT_LT (longList.output.length(), 400) << longList.output;
    // "and 9992 more" means 10000 − 9992 = 8 names are listed, which keeps the message under 400
    // characters.
    EXPECT_TRUE (longList.output.contains ("and 9992 more")) << longList.output;
    EXPECT_FALSE (longList.output.contains ("cannot be read")) << longList.output;
    // P9999, the last entry, is found, so the whole list was loaded.
    EXPECT_EQ (found.exitCode, 0) << found.output;
}

TEST (RenderProgress, RedrawsOnlyWhenItChangesAndAtMostTenTimesASecond)
{
    struct Case
    {
        juce::int64 total;
        juce::uint32 millisecondsPerUpdate;
        int mostRedraws;
    };
    // A million one-sample blocks in 10 s; ten thousand slow blocks in 100 s.
    const Case cases[] = { { 1000000, 0, 2 }, { 1000000, 1, 101 }, { 10000, 10, 101 } };
    for (const auto& c : cases)
    {
        std::ostringstream out;
        juce::uint32 now = 1000;
        // The clock captures now by reference, so advancing now below moves the bar's time.
        kelvaro::host::ProgressBar bar (out, [&now] { return now; });
        for (juce::int64 done = 1; done <= c.total; ++done)
        {
            bar.show (done, c.total);
            now += c.millisecondsPerUpdate;
        }
        EXPECT_LE (bar.redraws(), c.mostRedraws) << c.total << " at " << c.millisecondsPerUpdate << " ms";
        // The last call must draw 100% even when the clock has not moved since the previous
        // redraw.
        EXPECT_TRUE (juce::String (out.str()).endsWith ("100%")) << out.str();
        // Caps the bytes written at 60 per allowed redraw, so each redraw stays a short line.
        EXPECT_LT (out.str().size(), 60u * (size_t) c.mostRedraws);
    }
}

TEST (RenderProgress, BatchLineShowsFilesAudioAndSpeed)
{
    struct Case
    {
        int done, total;
        double audioSeconds, elapsedSeconds;
        const char* expected;
    };
    // 754 s is 12 min 34 s and 754 / 10 gives 75.4x; 7325.5 s shows as 2:02:05 with the half
    // second dropped, and 73.255 prints as 73.3x; with no elapsed time the speed is left out.
    const Case cases[] = {
        { 0, 20, 0.0, 0.0, "0/20 files, 0:00:00 of audio" },
        { 3, 20, 754.0, 10.0, "3/20 files, 0:12:34 of audio, 75.4x real time" },
        { 20, 20, 7325.5, 100.0, "20/20 files, 2:02:05 of audio, 73.3x real time" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (kelvaro::host::BatchProgress::describe (c.done, c.total, c.audioSeconds, c.elapsedSeconds), c.expected);

    // Ten times a second at most, but every finished file shows, and a
    // shorter line leaves nothing of a longer one behind.
    std::ostringstream out;
    juce::uint32 now = 1000;
    kelvaro::host::BatchProgress line (out, [&now] { return now; });
    line.show (0, 2, 100.0, 1.0);
    // Same file count and no time passed, so this update is skipped and 0:03:20 (200 s) never
    // appears.
    line.show (0, 2, 200.0, 1.0);
    EXPECT_FALSE (juce::String (out.str()).contains ("0:03:20"));
    // A finished file is drawn at once even with the clock unchanged; 200 s of audio in 1 s reads
    // 200.0x.
    line.show (1, 2, 200.0, 1.0);
    EXPECT_TRUE (juce::String (out.str()).endsWith ("1/2 files, 0:03:20 of audio, 200.0x real time"));
    now += 100;
    // Zero elapsed time drops the speed, giving a shorter line than the last.
    line.show (1, 2, 1.0, 0.0);
    const auto last = juce::String (out.str()).fromLastOccurrenceOf ("\r", false, false);
    EXPECT_EQ (last.trimEnd(), "1/2 files, 0:00:01 of audio");
    // The shorter line is padded to the previous line's length so the carriage return overwrites
    // every old character.
    EXPECT_EQ (last.length(), juce::String ("1/2 files, 0:03:20 of audio, 200.0x real time").length());
}
