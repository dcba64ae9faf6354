/*
 * Runs the render command-line tool as a child process over several inputs with --out-dir, then
 * checks the files it leaves and the lines it prints. The tests cover how output names follow
 * input names and --format, and that a batch output equals a single render of the same input. They
 * also cover refusals before any writing, failures among good files, --skip-existing, cleanup on
 * SIGINT and SIGTERM, and argument errors. The RenderTool fixture and the render_tests helpers
 * supply the scratch folder dir plus the calls that write signals, run or spawn the tool and read
 * samples back.
 */
#include "RenderToolSupport.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>

// kelvaro-render over many files at once: the names it chooses, its refusals
// before starting, and files that fail among good ones.
using namespace render_tests;

namespace
{
juce::StringArray batchArgs (const juce::Array<juce::File>& inputs, const juce::File& folder,
                             const juce::StringArray& options)
{
    // Inputs come first, then --out-dir and the folder, then the options, so each test only adds
    // its own flags.
    juce::StringArray args;
    for (const auto& f : inputs)
        args.add (f.getFullPathName());
    args.addArray ({ "--out-dir", folder.getFullPathName() });
    args.addArray (options);
    return args;
}
} // namespace

TEST_F (RenderTool, BatchNamesOutputsAfterItsInputsAndRendersThemAsSingleRunsDo)
{
    juce::FlacAudioFormat flac;
    juce::AiffAudioFormat aiff;
    const juce::Array<juce::File> inputs { writeSignal ("a.wav", 2, 48000.0, 0.3),
                                           writeSignal ("b.flac", 1, 44100.0, 0.4, &flac),
                                           writeSignal ("c.aiff", 2, 96000.0, 0.2, &aiff) };
    const juce::StringArray settings { "--set", "speed=70", "--set", "mode=HIGH" };

    struct Case
    {
        juce::StringArray format;
        juce::StringArray expected; // the outputs, in the inputs' order
    };
    // Without --format, the WAV and FLAC inputs keep their type and the AIFF input becomes WAV;
    // --format forces one type for all three.
    const Case cases[] = {
        { {}, { "a.wav", "b.flac", "c.wav" } },
        { { "--format", "wav" }, { "a.wav", "b.wav", "c.wav" } },
        { { "--format", "flac" }, { "a.flac", "b.flac", "c.flac" } },
    };
    for (const auto& c : cases)
    {
        const auto folder = dir.getChildFile ("out");
        // Each case starts from an empty folder, so outputs left by the previous case cannot
        // satisfy the name check.
        folder.deleteRecursively();
        auto options = settings;
        options.addArray (c.format);
        options.addArray ({ "--jobs", "3" });
        const auto run = runTool (batchArgs (inputs, folder, options));
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_FALSE (run.output.containsChar ('\r')) << "progress drawn without a terminal: " << run.output;

        auto sorted = c.expected;
        // expected follows input order, so the folder listing is compared with a sorted copy of
        // it.
        sorted.sort (false);
        EXPECT_EQ (fileNames (folder), sorted) << c.format.joinIntoString (" ");
        for (int i = 0; i < inputs.size(); ++i)
        {
            // The single render gets the same --set options but no --jobs, and its file name
            // carries the batch output's extension, so any sample difference comes from batching.
            const auto single = dir.getChildFile ("single").getChildFile (c.expected[i]);
            juce::StringArray args { inputs[i].getFullPathName(), single.getFullPathName() };
            args.addArray (settings);
            ASSERT_EQ (runTool (args).exitCode, 0);
            const auto batched = readSamples (folder.getChildFile (c.expected[i]));
            EXPECT_FALSE (batched.empty()) << c.expected[i];
            // The samples must be equal exactly, not within a tolerance.
            EXPECT_TRUE (batched == readSamples (single)) << c.expected[i] << " differs from a single render";
        }
    }
}

TEST_F (RenderTool, BatchRefusesBeforeWritingAnythingWhenOutputsWouldCollide)
{
    juce::AiffAudioFormat aiff;
    const auto a = writeSignal ("a.wav", 2, 44100.0, 0.1);
    ASSERT_TRUE (dir.getChildFile ("other").createDirectory());
    const auto other = writeSignal ("other/a.aiff", 2, 44100.0, 0.1, &aiff);
    const auto folder = dir.getChildFile ("out");
    ASSERT_TRUE (folder.createDirectory());
    const auto inOut = writeSignal ("out/b.wav", 2, 44100.0, 0.1);
    const auto c = writeSignal ("c.wav", 2, 44100.0, 0.1);
    // ::link returns 0 on success; the linked path sits where the WAV output of d.aiff would go,
    // so writing it would change c.wav through the shared file.
    ASSERT_EQ (::link (c.getFullPathName().toRawUTF8(), folder.getChildFile ("d.wav").getFullPathName().toRawUTF8()), 0);
    const auto d = writeSignal ("d.aiff", 2, 44100.0, 0.1, &aiff);
    const auto before = fileNames (folder);
    const auto bytesOf = [&] { return c.loadFileAsString() + inOut.loadFileAsString(); };
    const auto original = bytesOf();

    struct Case
    {
        juce::Array<juce::File> inputs;
        juce::StringArray named; // what the one-line refusal must name
    };
    // With --format wav, a.wav and other/a.aiff both map to out/a.wav, and passing a twice does
    // the same; out/b.wav would be its own output.
    const Case cases[] = {
        { { a, other }, { a.getFullPathName(), other.getFullPathName(), "out/a.wav" } },
        { { a, a }, { a.getFullPathName(), "out/a.wav" } },
        { { a, inOut }, { inOut.getFullPathName(), "is the input" } },  // the output would be the input itself
        { { c, d }, { d.getFullPathName(), c.getFullPathName() } },      // out/d.wav is a hard link to c.wav
    };
    for (const auto& k : cases)
    {
        const auto run = runTool (batchArgs (k.inputs, folder, { "--format", "wav" }));
        EXPECT_EQ (run.exitCode, 1) << run.output;
        // After trimming, no newline may remain, so each refusal is a single line.
        EXPECT_EQ (run.output.trim().indexOfChar ('\n'), -1) << run.output;
        for (const auto& name : k.named)
            EXPECT_TRUE (run.output.contains (name)) << name << " not in: " << run.output;
        // The listing must match the one taken before any run, so nothing was created or removed.
        EXPECT_EQ (fileNames (folder), before) << run.output;
    }
    EXPECT_EQ (bytesOf(), original);
}

TEST_F (RenderTool, BatchGoesOnPastFilesThatFailAndLeavesNothingPartial)
{
    const auto good1 = writeSignal ("good1.wav", 2, 44100.0, 0.3);
    const auto good2 = writeSignal ("good2.wav", 1, 48000.0, 0.3);
    const auto garbage = dir.getChildFile ("garbage.wav");
    ASSERT_TRUE (garbage.replaceWithText ("this is not audio at all, only text pretending to be a wave file"));
    const auto missing = dir.getChildFile ("missing.wav");
    const auto locked = writeSignal ("locked.wav", 2, 44100.0, 0.1);
    const auto blocked = writeSignal ("blocked.wav", 2, 44100.0, 0.1);
    const auto folder = dir.getChildFile ("out");
    // The four failures are unreadable contents, a missing file, a read-only existing output (mode
    // 0444) and a folder sitting at the output path.
    ASSERT_TRUE (folder.getChildFile ("blocked.wav").createDirectory()); // a folder where the output would go
    ASSERT_TRUE (folder.getChildFile ("locked.wav").replaceWithText ("read-only"));
    ASSERT_EQ (::chmod (folder.getChildFile ("locked.wav").getFullPathName().toRawUTF8(), 0444), 0);

    const auto run = runTool (batchArgs ({ good1, garbage, missing, locked, blocked, good2 }, folder, { "--jobs", "2" }));
    EXPECT_EQ (run.exitCode, 1) << run.output;
    struct Failure
    {
        juce::File input;
        const char* reason;
    };
    const Failure failures[] = { { garbage, "cannot read" }, { missing, "no input file" },
                                 { locked, "read-only" }, { blocked, "is a directory" } };
    const auto lines = juce::StringArray::fromLines (run.output);
    for (const auto& f : failures)
    {
        bool named = false;
        for (const auto& line : lines)
            named = named || (line.contains (f.input.getFullPathName()) && line.contains (f.reason));
        EXPECT_TRUE (named) << f.input.getFileName() << " (" << f.reason << ") not reported: " << run.output;
    }
    EXPECT_TRUE (run.output.contains ("2 rendered, 0 skipped, 4 failed")) << run.output;
    // Only the two good outputs and the two entries made beforehand remain, so a failed render
    // leaves no file of its own.
    EXPECT_EQ (fileNames (folder), juce::StringArray ({ "blocked.wav", "good1.wav", "good2.wav", "locked.wav" }));
    // The read-only file keeps its text, so the tool did not replace it.
    EXPECT_EQ (folder.getChildFile ("locked.wav").loadFileAsString(), "read-only");
    EXPECT_GT (readSamples (folder.getChildFile ("good1.wav")).size(), 0u);
    EXPECT_GT (readSamples (folder.getChildFile ("good2.wav")).size(), 0u);
}

TEST_F (RenderTool, SkipExistingLeavesOutputsThatAreThereAlone)
{
    const auto a = writeSignal ("a.wav", 2, 44100.0, 0.2);
    const auto b = writeSignal ("b.wav", 2, 44100.0, 0.2);
    const auto folder = dir.getChildFile ("out");
    ASSERT_TRUE (folder.createDirectory());
    const auto earlier = folder.getChildFile ("a.wav");
    ASSERT_TRUE (earlier.replaceWithText ("an earlier run's result"));

    const auto resumed = runTool (batchArgs ({ a, b }, folder, { "--skip-existing" }));
    ASSERT_EQ (resumed.exitCode, 0) << resumed.output;
    EXPECT_EQ (earlier.loadFileAsString(), "an earlier run's result");
    EXPECT_GT (readSamples (folder.getChildFile ("b.wav")).size(), 0u);
    // The summary line counts rendered, skipped and failed inputs; here a.wav is the skipped one.
    EXPECT_TRUE (resumed.output.contains ("1 rendered, 1 skipped, 0 failed")) << resumed.output;

    // Without it, the existing output is replaced, as a single render would.
    const auto again = runTool (batchArgs ({ a, b }, folder, {}));
    ASSERT_EQ (again.exitCode, 0) << again.output;
    // Text is not readable audio, so finding samples here means a render replaced the earlier
    // file.
    EXPECT_FALSE (readSamples (earlier).empty());
    EXPECT_EQ (fileNames (folder), juce::StringArray ({ "a.wav", "b.wav" }));
}

TEST_F (RenderTool, SignalsRemoveEveryPartialFileOfABatch)
{
    // Long enough at one-sample blocks to be caught with all three under way.
    const auto bytes = wavWithClaim (48000 * 120, 1, 48000, 48000u * 120u * 2u);
    juce::Array<juce::File> inputs;
    for (const char* name : { "a.wav", "b.wav", "c.wav" })
    {
        inputs.add (dir.getChildFile (name));
        ASSERT_TRUE (inputs.getLast().replaceWithData (bytes.getData(), bytes.getSize()));
    }
    const auto folder = dir.getChildFile ("out");

    for (int signal : { SIGINT, SIGTERM })
    {
        const auto logFile = dir.getChildFile ("log.txt");
        const auto pid = spawnTool (batchArgs (inputs, folder, { "--block", "1", "--jobs", "3" }), logFile);
        ASSERT_GT (pid, 0);

        // The signal is sent only once three temporary files exist in the folder, so all three
        // renders have begun writing.
        EXPECT_EQ (waitForTemporaryFiles (folder, 3), 3) << "not all three renders started";
        ::kill (pid, signal);
        int status = 0;
        ASSERT_EQ (::waitpid (pid, &status, 0), pid);

        // WIFEXITED shows that the tool caught the signal and exited on its own; 128 + signal is
        // the shell convention, 130 for SIGINT and 143 for SIGTERM.
        ASSERT_TRUE (WIFEXITED (status)) << "signal " << signal;
        EXPECT_EQ (WEXITSTATUS (status), 128 + signal);
        EXPECT_TRUE (logFile.loadFileAsString().contains ("interrupted")) << logFile.loadFileAsString();
        logFile.deleteFile();
        // No file from any of the three renders may remain, finished or temporary.
        EXPECT_EQ (fileNames (folder), juce::StringArray()) << "signal " << signal;
    }
}

TEST_F (RenderTool, BadBatchArgumentsNameTheRealProblem)
{
    const auto in = writeSignal ("in.wav", 2, 44100.0, 0.1).getFullPathName();
    const auto out = dir.getChildFile ("out").getFullPathName();
    const auto file = dir.getChildFile ("file.txt");
    ASSERT_TRUE (file.replaceWithText ("a file, not a folder"));
    struct Case
    {
        juce::StringArray args;
        const char* message;
    };
    // A --jobs of 0, 2.5 or 65 is refused while 3 is accepted in the first test. --skip-existing
    // and --jobs need --out-dir, because without it two paths make a single run, as in the first
    // test.
    const Case cases[] = {
        { { in, "--out-dir", out, "--jobs", "0" }, "--jobs needs a whole number" },
        { { in, "--out-dir", out, "--jobs", "2.5" }, "--jobs needs a whole number" },
        { { in, "--out-dir", out, "--jobs", "65" }, "--jobs needs a whole number" },
        { { in, "--out-dir", out, "--format", "mp3" }, "--format needs wav or flac" },
        { { in, "--out-dir", out, "--report", dir.getChildFile ("r.txt").getFullPathName() }, ".csv or .json" },
        { { in, "--out-dir", "" }, "folder's name is empty" },
        { { in, "--out-dir", file.getFullPathName() }, "is not a folder" },
        { { "--out-dir", out }, "no input files" },
        { { in, out, "--skip-existing" }, "--skip-existing works only with --out-dir" },
        { { in, out, "--jobs", "2" }, "--jobs works only with --out-dir" },
        { { in, "--out-dir", out, "--block", "0" }, "block size" },
        { { in, "--out-dir", out, "--preset", "Nope" }, "unknown preset" },
    };
    for (const auto& c : cases)
    {
        const auto run = runToolExactly (c.args, dir.getChildFile ("log.txt"));
        EXPECT_EQ (run.exitCode, 1) << c.args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (c.message)) << c.args.joinIntoString (" ") << ": " << run.output;
        EXPECT_EQ (run.output.trim().indexOfChar ('\n'), -1) << run.output;
    }
    // No case may create the output folder, so every check must fail before anything is written.
    EXPECT_FALSE (dir.getChildFile ("out").exists());
}
