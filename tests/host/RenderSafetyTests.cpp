/*
 * Runs kelvaro-render where the input may be the user's only copy: paths that reach the input
 * through links, headers that promise more audio than the file holds, termination signals
 * mid-render, and outputs that already exist. The checks go beyond exit codes to file contents,
 * permission bits and the exact listing of a folder, so any leftover temporary file fails a test.
 * Two local helpers read a file's permission bits and the process umask for the mode checks.
 */
#include "RenderToolSupport.h"

#include <csignal>
#include <sys/stat.h>

// kelvaro-render with the user's only copy: links, lying headers, signals,
// existing outputs.
using namespace render_tests;

namespace
{
// Returns the permission bits including setuid, setgid and sticky (mask 07777), or 0 when stat
// fails, so a missing file never matches an expected mode.
mode_t modeOf (const juce::File& f)
{
    struct stat s {};
    return ::stat (f.getFullPathName().toRawUTF8(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

// umask can only be read by setting it, so this sets 0, restores the old mask at once and returns
// it.
mode_t currentUmask()
{
    const auto mask = ::umask (0);
    ::umask (mask);
    return mask;
}
} // namespace

TEST_F (RenderTool, AnInputReachedThroughALinkIsNeverOverwritten)
{
    const auto real = dir.getChildFile ("real");
    ASSERT_TRUE (real.createDirectory());
    const auto take = writeSignal ("real/take.wav", 2, 44100.0, 0.1);
    const auto original = take.loadFileAsString();
    // Makes real/alias.wav a symbolic link pointing at take.wav.
    ASSERT_TRUE (take.createSymbolicLink (real.getChildFile ("alias.wav"), true));
    // dir/link points at the real folder, so link/take.wav names the same file by another path.
    ASSERT_TRUE (real.createSymbolicLink (dir.getChildFile ("link"), true));
    // A hard link shares take.wav's inode, so comparing path strings cannot tell the two apart.
    ASSERT_EQ (::link (take.getFullPathName().toRawUTF8(), real.getChildFile ("hard.wav").getFullPathName().toRawUTF8()), 0);

    struct Case
    {
        const char* input;
        const char* output;
    };
    // Each pair names one file twice, through a symlink, a linked folder, a path with .. through
    // the link, or a hard link, in both directions.
    const Case cases[] = {
        { "real/alias.wav", "real/take.wav" },    // a symbolic link to the output
        { "real/take.wav", "real/alias.wav" },    // the output is a link to the input
        { "link/take.wav", "real/take.wav" },     // through a linked folder
        { "real/take.wav", "link/../link/take.wav" },
        { "real/hard.wav", "real/take.wav" },     // a hard link is the same file
    };
    for (const auto& c : cases)
    {
        const auto run = runTool ({ dir.getChildFile (c.input).getFullPathName(), dir.getChildFile (c.output).getFullPathName() });
        EXPECT_NE (run.exitCode, 0) << c.input << " -> " << c.output;
        EXPECT_TRUE (run.output.contains ("must not be the input")) << run.output;
        // Compares the bytes with the snapshot taken before any run, so even a partial overwrite
        // fails.
        EXPECT_EQ (take.loadFileAsString(), original) << c.input << " -> " << c.output;
    }
    // The folder holds exactly its three starting names, so no output or temporary file was left
    // beside them.
    EXPECT_EQ (fileNames (real), juce::StringArray ({ "alias.wav", "hard.wav", "take.wav" }));
}

TEST_F (RenderTool, ReadsOnlyTheAudioAFileReallyHolds)
{
    juce::FlacAudioFormat flac;
    juce::AiffAudioFormat aiff;
    const auto fullFlac = writeSignal ("full.flac", 2, 48000.0, 1.0, &flac);
    const auto fullAiff = writeSignal ("full.aiff", 2, 48000.0, 1.0, &aiff);
    // Cut off copies: the header still promises the whole second.
    for (auto [full, cut] : { std::pair { fullFlac, "cut.flac" }, std::pair { fullAiff, "cut.aiff" } })
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (full.loadFileAsData (bytes));
        // Keeps the first half of the bytes, about half a second of audio, while the header still
        // claims the full second.
        dir.getChildFile (cut).replaceWithData (bytes.getData(), bytes.getSize() / 2);
    }

    // 22369.62 s in the expected warning is 4294967295 bytes over 192000 bytes a second, i.e. two
    // channels of two-byte samples at 48000 Hz.
    const auto streamed = wavWithClaim (48000, 2, 48000, 0xFFFFFFFFu);    // "size unknown"
    dir.getChildFile ("streamed.wav").replaceWithData (streamed.getData(), streamed.getSize());
    // 25000 frames at 48000 Hz is 0.52 s, the length the warning must report.
    const auto huge = wavWithClaim (25000, 1, 48000, 0xFFFF0000u);        // claims ~4 GB
    dir.getChildFile ("huge.wav").replaceWithData (huge.getData(), huge.getSize());

    struct Case
    {
        const char* input;
        int framesHeld; // at most; a cut compressed stream may end a little earlier
        // Lower bound; 23000 for AIFF and 16000 for FLAC allow a cut stream to end before the
        // half-way point.
        int framesAtLeast;
        const char* warning;
    };
    const Case cases[] = {
        { "streamed.wav", 48000, 48000, "header claims 22369.62 s, file holds 1.00 s" },
        { "huge.wav", 25000, 25000, "file holds 0.52 s" },
        { "cut.aiff", 24000, 23000, "header claims 1.00 s, file holds 0.50 s" },
        { "cut.flac", 24000, 16000, "header claims 1.00 s" },
    };
    for (const auto& c : cases)
    {
        const auto out = dir.getChildFile (juce::String (c.input) + ".out.wav");
        const auto run = runTool ({ dir.getChildFile (c.input).getFullPathName(), out.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << c.input << ": " << run.output;
        EXPECT_TRUE (run.output.contains (c.warning)) << c.input << ": " << run.output;
        const auto rendered = read (out);
        EXPECT_LE (rendered.getNumSamples(), c.framesHeld) << c.input;
        EXPECT_GE (rendered.getNumSamples(), c.framesAtLeast) << c.input;
        // Under 600000 bytes shows the output was sized by what was read, not by the header's
        // claim.
        EXPECT_LT (out.getSize(), 600000) << c.input;
    }

    // An intact file says nothing of the kind.
    const auto whole = runTool ({ fullFlac.getFullPathName(), dir.getChildFile ("whole.wav").getFullPathName() });
    EXPECT_EQ (whole.exitCode, 0);
    // An intact file must not trigger the header warning.
    EXPECT_FALSE (whole.output.contains ("header claims")) << whole.output;

    // No audio frames at all is an error, and no output appears.
    const auto empty = wavWithClaim (0, 2, 48000, 0xFFFFFFFFu);
    // Zero frames under an unknown size leaves nothing to render.
    dir.getChildFile ("empty.wav").replaceWithData (empty.getData(), empty.getSize());
    const auto none = runTool ({ dir.getChildFile ("empty.wav").getFullPathName(), dir.getChildFile ("none.wav").getFullPathName() });
    EXPECT_NE (none.exitCode, 0);
    EXPECT_TRUE (none.output.contains ("holds no audio")) << none.output;
    // The refusal creates no output file.
    EXPECT_FALSE (dir.getChildFile ("none.wav").exists());
}

TEST_F (RenderTool, SignalsRemoveThePartialFileAndLeaveTheOutputAlone)
{
    // Long enough at one-sample blocks to be caught in the middle.
    const auto in = dir.getChildFile ("long.wav");
    // 120 s of mono at 48000 Hz with two-byte samples; the size claim matches the data, so the
    // file is valid but long.
    const auto bytes = wavWithClaim (48000 * 120, 1, 48000, 48000u * 120u * 2u);
    in.replaceWithData (bytes.getData(), bytes.getSize());
    const auto out = dir.getChildFile ("out.wav");

    for (int signal : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
    {
        out.replaceWithText ("previous result");
        const auto logFile = dir.getChildFile ("log.txt");
        // --block 1 processes one sample per block, slow enough to be interrupted mid-render.
        const auto pid = spawnTool ({ in.getFullPathName(), out.getFullPathName(), "--block", "1" }, logFile);
        ASSERT_GT (pid, 0);

        // Wait for the temporary file beside the output, then interrupt.
        EXPECT_EQ (waitForTemporaryFiles (dir, 1), 1) << "no temporary file appeared";
        ::kill (pid, signal);
        int status = 0;
        ASSERT_EQ (::waitpid (pid, &status, 0), pid);

        // The tool must catch the signal and exit normally rather than be killed by it.
        ASSERT_TRUE (WIFEXITED (status)) << "signal " << signal;
        // The usual 128 + signal number.
        EXPECT_EQ (WEXITSTATUS (status), 128 + signal);
        EXPECT_TRUE (logFile.loadFileAsString().contains ("interrupted")) << logFile.loadFileAsString();
        // The previous contents survive, so the interrupted render wrote only to the temporary
        // file.
        EXPECT_EQ (out.loadFileAsString(), "previous result");
        logFile.deleteFile();
        // The log is deleted first, so the listing shows only the input and the output and proves
        // the temporary file was removed.
        EXPECT_EQ (fileNames (dir), juce::StringArray ({ "long.wav", "out.wav" })) << "signal " << signal;
    }
}

TEST_F (RenderTool, ExistingOutputsKeepTheirModeAndReadOnlyOnesAreRefused)
{
    const auto in = writeSignal ("in.wav", 2, 44100.0, 0.1);

    const auto shared = dir.getChildFile ("shared.wav"), personal = dir.getChildFile ("private.wav");
    shared.replaceWithText ("old");
    personal.replaceWithText ("old");
    ::chmod (shared.getFullPathName().toRawUTF8(), 0664);
    ::chmod (personal.getFullPathName().toRawUTF8(), 0600);
    // Overwriting each existing output succeeds with real audio: 0.1 s at 44100 is 4410 frames.
    for (const auto& f : { shared, personal })
    {
        const auto run = runTool ({ in.getFullPathName(), f.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_EQ (read (f).getNumSamples(), 4410);
    }
    // Each overwritten output keeps its original mode instead of the mode a new file would get.
    EXPECT_EQ (modeOf (shared), 0664u);
    EXPECT_EQ (modeOf (personal), 0600u);

    const auto fresh = dir.getChildFile ("fresh.wav");
    ASSERT_EQ (runTool ({ in.getFullPathName(), fresh.getFullPathName() }).exitCode, 0);
    // A new file gets 0666 masked by the umask, e.g. 0644 under umask 022.
    EXPECT_EQ (modeOf (fresh), 0666u & ~currentUmask());

    // Refused before rendering, nothing touched.
    const auto readOnly = dir.getChildFile ("read-only.wav");
    readOnly.replaceWithText ("keep");
    ::chmod (readOnly.getFullPathName().toRawUTF8(), 0444);
    // Directories named like .wav files, one empty and one with contents; both must be refused.
    const auto emptyFolder = dir.getChildFile ("empty.wav"), fullFolder = dir.getChildFile ("full.wav");
    ASSERT_TRUE (emptyFolder.createDirectory());
    ASSERT_TRUE (fullFolder.getChildFile ("inside.txt").create());

    struct Case
    {
        juce::File output;
        const char* message;
    };
    for (const auto& c : { Case { readOnly, "is read-only" }, Case { emptyFolder, "is a directory" },
                           Case { fullFolder, "is a directory" } })
    {
        const auto run = runTool ({ in.getFullPathName(), c.output.getFullPathName() });
        EXPECT_NE (run.exitCode, 0) << c.output.getFileName();
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
    }
    // The refusal leaves the read-only file's contents and its 0444 mode as they were.
    EXPECT_EQ (readOnly.loadFileAsString(), "keep");
    EXPECT_EQ (modeOf (readOnly), 0444u);
    EXPECT_TRUE (emptyFolder.isDirectory());
    EXPECT_TRUE (fullFolder.getChildFile ("inside.txt").existsAsFile());
    // The exact listing shows no temporary file from any run and nothing created in place of a
    // refused output.
    EXPECT_EQ (fileNames (dir), juce::StringArray ({ "empty.wav", "fresh.wav", "full.wav", "in.wav", "private.wav",
                                                     "read-only.wav", "shared.wav" }));
}
