#pragma once

#include <juce_core/juce_core.h>

namespace kelvaro::host
{
// The number of frames a WAV (RIFF, RIFX) or AIFF/AIFF-C header says its
// audio chunk holds, read from the header itself: libsndfile quietly trims
// such claims to the file's size, and a cut-off file deserves a word. 0 when
// the file is of another kind or the header cannot be read.
juce::int64 framesClaimedByHeader (const juce::File&);
} // namespace kelvaro::host
