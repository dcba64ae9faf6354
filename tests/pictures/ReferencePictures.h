#pragma once

// The table of surface states whose pictures are kept under tests/pictures/
// reference, how each is set up and painted, and how two pictures compare.
// The pictures come from `make reference-pictures` only; the suite compares
// the renderer against them and never writes them.

#include "surface/KelvUI.h"

#include <memory>
#include <vector>

namespace kelvaro::pictures
{
enum class Look { light, dark, retro, off, danger, spark };

struct PictureState
{
    Look look;
    int sizeIndex;   // 0 Small 560×420, 1 Large 700×525
    bool panelOpen;
    int speed;
    int mode;        // LOW, MED, HIGH or SPARK
    float vent;
    float phase;     // animPhase
};

// Every look at both sizes, panel closed and open, each twice: speeds
// 0/60/85/99 (130/149 in danger), vent 0.3 and 1, a spread of phases.
std::vector<PictureState> referenceStates();

juce::String fileNameFor (const PictureState&);

// A surface in the given state with the particle seed the pictures use and
// no running timer; its phase moves only when the caller ticks it. Without
// fast fills it draws through the stock renderer alone.
std::unique_ptr<KelvUI> makeSurface (const PictureState&, bool fastFills = true);

struct PictureDifference
{
    int worst = 0;       // largest difference of one colour channel, in levels
    double mean = 0.0;   // mean absolute difference over every channel of every pixel
    bool sameSize = true;
};

PictureDifference compare (const juce::Image& a, const juce::Image& b);
} // namespace kelvaro::pictures
