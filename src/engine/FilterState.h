#pragma once

#include <juce_dsp/juce_dsp.h>

// JUCE's IIR::Filter keeps its state array and order private, with no
// accessor; the engine's block loops copy the states in and out once per
// block, so they reach them through these member pointers.
namespace kelvaro::filterstate
{
using Filter = juce::dsp::IIR::Filter<float>;

extern float* Filter::* const state;
extern size_t Filter::* const order;

inline float* stateOf (Filter& f) noexcept { return f.*state; }
inline const float* stateOf (const Filter& f) noexcept { return f.*state; }
inline size_t orderOf (const Filter& f) noexcept { return f.*order; }
} // namespace kelvaro::filterstate
