#pragma once

// Colour and motion of the air plume: SPARK wins over danger, danger over the themes.
enum class PlumeVariant { light, dark, retro, danger, spark };

PlumeVariant choosePlumeVariant (int mode, bool dangerMode, bool darkTheme, bool retroTheme) noexcept;
