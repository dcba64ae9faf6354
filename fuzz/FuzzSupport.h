#pragma once

#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry points libFuzzer calls.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace kelvaro::fuzz
{
// Fonts, the message manager and timers need JUCE initialised, even headless.
// The initialiser is never destroyed: at exit JUCE's own statics may already
// be gone, and libFuzzer exits from within its loop.
// Headless whatever DISPLAY says, as the test processes are (TestMain.cpp):
// unset, JUCE would attach to whatever X server holds display 0 and die with
// it when it goes; no server answers a name without a display number.
inline void initialiseJuce()
{
    setenv ("DISPLAY", "no-display", 1);
    [[maybe_unused]] static const auto* juceInit = new juce::ScopedJuceInitialiser_GUI();
}

// A broken invariant is a finding: abort so libFuzzer keeps the input.
inline void require (bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf (stderr, "invariant broken: %s\n", what);
    std::abort();
}
} // namespace kelvaro::fuzz
