#pragma once

// The control under the mouse, for tooltips.
enum class HoverTarget
{
    none,
    vent,
    duct,
    power,
    modeLow,
    modeMed,
    modeHigh,
    themeLight,
    themeDark,
    themeRetro,
    fanSpeed,
    windowSize,
    panelButton,
    presets,
    about,
    curve,
    tooltipsOption,
    modeSpark
};
