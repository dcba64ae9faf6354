#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kelvaro::snapshot
{
// Everything that decides what the editor shows.
struct EditorState
{
    int sizeIndex = 0; // 0 Small, 1 Large
    int theme = 0;     // 0 Light, 1 Dark, 2 Retro
    int mode = 0;      // 0 LOW .. 3 SPARK
    int speed = 60;
    float vent = 1.0f;
    float duct = 0.0f;
    bool enabled = true;
    bool danger = false;
    bool panelOpen = false;
    float animPhase = 1.0f;
};

// Paints a real editor for a processor in that state, offscreen. The editor
// keeps its settings in a scratch folder, so the user's are never touched.
juce::Image renderEditor (const EditorState&);

// Reads "key=value" words (size, theme, mode, speed, vent, duct, on, danger,
// panel, phase) into a state; returns an error message, empty on success.
juce::String applySetting (EditorState&, const juce::String& keyValue);
} // namespace kelvaro::snapshot
