#pragma once

#include "surface/ReusableEdgeTable.h"

#include <juce_graphics/juce_graphics.h>

// Storage the faster fills reuse from one shape to the next. A caller that
// keeps it from frame to frame spares each frame growing it again, and the
// page faults of fresh memory that come with that.
struct FillScratch
{
    ReusableEdgeTable coverage;
    juce::Path shape;
    juce::RectangleList<int> confinedClip;
};
