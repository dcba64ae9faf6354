#pragma once

#include "surface/HoverTarget.h"

// The help text shown for a control; empty for none.
const char* tooltipTextFor (HoverTarget target) noexcept;
