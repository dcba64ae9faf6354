#pragma once

#include "engine/AirRules.h"

// Which colour set the frame and the tooltip box use. Danger wins over SPARK,
// SPARK over the themes, Retro over Dark. count sizes the tables indexed by it.
enum class SurfaceLook { danger, spark, retro, dark, light, count };

inline SurfaceLook chooseSurfaceLook (bool dangerMode, int mode, bool retroTheme, bool darkTheme) noexcept
{
    if (dangerMode) return SurfaceLook::danger;
    if (mode == kelvaro::rules::spark) return SurfaceLook::spark;
    if (retroTheme) return SurfaceLook::retro;
    if (darkTheme) return SurfaceLook::dark;
    return SurfaceLook::light;
}
