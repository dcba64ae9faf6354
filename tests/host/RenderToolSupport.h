#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// kelvaro-render end to end: the built tool, the built bundle, real files.
namespace render_tests
{
struct RunResult
{
    int exitCode;
    juce::String output; // standard output and error together
};

inline RunResult runTool (const juce::StringArray& args)
{
    juce::StringArray command { KELVARO_RENDER_TOOL };
    command.addArray (args);
    command.addArray ({ "--plugin", KELVARO_BUILT_BUNDLE });
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, "could not start" };
    const auto text = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    return { (int) process.getExitCode(), text };
}

// Starts the tool with exactly these arguments (empty ones too, which
// juce::ChildProcess leaves out), its standard output and error going to `log`.
inline pid_t spawnTool (const juce::StringArray& args, const juce::File& log)
{
    std::vector<std::string> strings { KELVARO_RENDER_TOOL };
    for (const auto& a : args)
        strings.push_back (a.toStdString());
    for (auto* extra : { "--plugin", KELVARO_BUILT_BUNDLE })
        strings.push_back (extra);
    std::vector<char*> argv;
    for (auto& a : strings)
        argv.push_back (a.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, log.getFullPathName().toRawUTF8(),
                                      O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy (&actions);
    return pid;
}

// As runTool, for arguments juce::ChildProcess cannot pass.
inline RunResult runToolExactly (const juce::StringArray& args, const juce::File& log)
{
    const auto pid = spawnTool (args, log);
    int status = 0;
    if (pid < 0 || ::waitpid (pid, &status, 0) != pid || ! WIFEXITED (status))
        return { -1, "did not run or exit" };
    const auto text = log.loadFileAsString();
    log.deleteFile();
    return { WEXITSTATUS (status), text };
}

class RenderTool : public ::testing::Test
{
protected:
    juce::TemporaryFile dirHolder;
    juce::File dir;

    void SetUp() override
    {
        dir = dirHolder.getFile();
        ASSERT_TRUE (dir.createDirectory());
    }
    void TearDown() override { dir.deleteRecursively(); }

    // Quiet noise plus a 10 kHz tone.
    static juce::AudioBuffer<float> makeSignal (int channels, double sampleRate, double seconds)
    {
        const int frames = (int) (seconds * sampleRate);
        juce::AudioBuffer<float> b (channels, frames);
        juce::Random r (3);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < frames; ++i)
                b.setSample (ch, i, 0.05f * (r.nextFloat() - 0.5f)
                                        + 0.2f * (float) std::sin (juce::MathConstants<double>::twoPi * 10000.0 * i / sampleRate));
        return b;
    }

    // The signal above as a 16-bit file, WAV unless another format is given.
    juce::File writeSignal (const juce::String& name, int channels, double sampleRate, double seconds,
                            juce::AudioFormat* format = nullptr)
    {
        juce::WavAudioFormat wav;
        format = format != nullptr ? format : &wav;
        const auto file = dir.getChildFile (name);
        const auto b = makeSignal (channels, sampleRate, seconds);
        std::unique_ptr<juce::AudioFormatWriter> w (format->createWriterFor (
            file.createOutputStream().release(), sampleRate, (unsigned int) channels, 16, {}, 0));
        EXPECT_NE (w, nullptr);
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
        return file;
    }

    static juce::AudioBuffer<float> read (const juce::File& file, double* sampleRate = nullptr)
    {
        juce::AudioFormatManager m;
        m.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> r (m.createReaderFor (file));
        if (r == nullptr)
            return {};
        juce::AudioBuffer<float> b ((int) r->numChannels, (int) r->lengthInSamples);
        r->read (&b, 0, b.getNumSamples(), 0, true, true);
        if (sampleRate != nullptr)
            *sampleRate = r->sampleRate;
        return b;
    }

    static float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float d = 0.0f;
        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                d = std::max (d, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
        return d;
    }
};
} // namespace render_tests

#include <sndfile.h>

namespace render_tests
{
// Writes a buffer through libsndfile in any format it knows (major | sub),
// for inputs JUCE's writers cannot make.
inline bool writeSndfile (const juce::File& file, int format, int sampleRate, const juce::AudioBuffer<float>& b)
{
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = b.getNumChannels();
    info.format = format;
    SNDFILE* f = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    if (f == nullptr)
        return false;
    std::vector<float> interleaved ((size_t) (b.getNumSamples() * b.getNumChannels()));
    for (int i = 0; i < b.getNumSamples(); ++i)
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            interleaved[(size_t) (i * b.getNumChannels() + ch)] = b.getSample (ch, i);
    const bool ok = sf_writef_float (f, interleaved.data(), b.getNumSamples()) == b.getNumSamples();
    return sf_close (f) == 0 && ok;
}

// Every sample, interleaved, as libsndfile reads it (integers as value over
// 2^(bits-1), exactly); the file's rate and channels through the pointers.
// Empty when unreadable.
inline std::vector<float> readSamples (const juce::File& file, int* sampleRate = nullptr, int* channels = nullptr)
{
    SF_INFO info {};
    SNDFILE* f = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info);
    if (f == nullptr)
        return {};
    std::vector<float> samples ((size_t) (info.frames * info.channels));
    samples.resize ((size_t) (sf_readf_float (f, samples.data(), info.frames) * info.channels));
    sf_close (f);
    if (sampleRate != nullptr)
        *sampleRate = info.samplerate;
    if (channels != nullptr)
        *channels = info.channels;
    return samples;
}

// A 16-bit PCM WAV whose header claims `claimedDataBytes` of audio while the
// file holds `frames` frames of a ramp: how streaming writers and cut-off
// copies look.
inline juce::MemoryBlock wavWithClaim (int frames, int channels, int rate, juce::uint32 claimedDataBytes)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt ((int) (claimedDataBytes + 36));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort ((short) channels);
    out.writeInt (rate);
    out.writeInt (rate * channels * 2);
    out.writeShort ((short) (channels * 2));
    out.writeShort (16);
    out.write ("data", 4);
    out.writeInt ((int) claimedDataBytes);
    for (int i = 0; i < frames * channels; ++i)
        out.writeShort ((short) ((i * 37) % 20000 - 10000));
    return out.getMemoryBlock();
}

// Names of the files in `folder`, sorted, to show nothing else was left.
inline juce::StringArray fileNames (const juce::File& folder)
{
    juce::StringArray names;
    // Hidden entries too: that is where a temporary file would hide.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}

// Waits up to 30 s until `count` of the tool's temporary files (".kelvaro-…")
// stand in `folder`; returns how many it saw.
inline int waitForTemporaryFiles (const juce::File& folder, int count)
{
    int pending = 0;
    for (int i = 0; i < 3000 && pending < count; ++i)
    {
        pending = 0;
        for (const auto& name : fileNames (folder))
            pending += name.startsWith (".kelvaro-") ? 1 : 0;
        if (pending < count)
            juce::Thread::sleep (10);
    }
    return pending;
}
} // namespace render_tests
