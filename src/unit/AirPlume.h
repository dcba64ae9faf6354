#pragma once

// Colour and motion of the air plume: SPARK wins over danger, danger over the themes.
// count sizes the tables indexed by the variant.
enum class PlumeVariant { light, dark, retro, danger, spark, count };

PlumeVariant choosePlumeVariant (int mode, bool dangerMode, bool darkTheme, bool retroTheme) noexcept;
