/*
 * Replaces the global operator new and delete so every heap allocation passes through a counter,
 * then checks that the processor's audio callback allocates nothing. Counting is switched on per
 * thread by ScopedAllocationCounter, which the test holds only around processBlock, so allocations
 * made while setting parameters or filling the buffer are not counted. The count itself is one
 * shared atomic, reset before each run of blocks and read after it.
 */
#include "plugin/ParameterLayout.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations made by the thread that has switched counting on.
namespace
{
// thread_local, so allocations made by other threads while counting is on are not counted.
thread_local bool countingThisThread = false;
std::atomic<int> allocationsCounted { 0 };

void* allocate (std::size_t size)
{
    if (countingThisThread)
        ++allocationsCounted;
    // malloc(0) may return null; asking for at least one byte keeps a null result meaning only
    // failure.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

struct ScopedAllocationCounter
{
    ScopedAllocationCounter() { countingThisThread = true; }
    ~ScopedAllocationCounter() { countingThisThread = false; }
};
} // namespace

// Every form replaced here frees with std::free because allocate obtains memory with std::malloc.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

TEST (RealTimeSafety, NoAllocationWhileEveryParameterIsAutomated)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    const char* ids[] = { kelvaro::params::speed, kelvaro::params::mode, kelvaro::params::theme, kelvaro::params::vent, kelvaro::params::shape, kelvaro::params::enabled };

    for (int startMode = 0; startMode < 4; ++startMode)
    {
        Kelvaro2AudioProcessor p;
        p.prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (startMode);
        // Reset after construction and prepareToPlay, whose allocations are allowed.
        allocationsCounted = 0;

        // Three seconds of audio; every parameter moves before every block,
        // the mode mostly staying on this run's mode but visiting the others.
        for (int block = 0; block < (int) (3.0 * sampleRate) / blockSize; ++block)
        {
            for (auto* id : ids)
                p.parameters.getParameter (id)->setValueNotifyingHost (random.nextFloat());
            // About one block in four jumps to a random mode from 0 to 3; the rest stay on
            // startMode.
            kelvaro::test::setPlain (p, kelvaro::params::mode, random.nextInt (4) == 0 ? (float) random.nextInt (4) : (float) startMode);
            // About one block in eight is processed with the plug-in switched off.
            kelvaro::test::setPlain (p, kelvaro::params::enabled, random.nextInt (8) == 0 ? 0.0f : 1.0f);

            // One sample per index, even indices into channel 0 and odd into channel 1; the other
            // samples keep the previous block's output.
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (i % 2, i, random.nextFloat() - 0.5f);

            // Constructed after the parameter changes and the buffer fill, and destroyed at the
            // end of each block, so only processBlock is counted.
            const ScopedAllocationCounter counting;
            p.processBlock (buffer, midi);
        }
        EXPECT_EQ (allocationsCounted.load(), 0) << "mode " << startMode;
    }
}
