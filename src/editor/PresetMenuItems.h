#pragma once

#include <juce_core/juce_core.h>

#include "editor/PresetRecord.h"

#include <vector>

// The preset menu as data: what it lists and what a chosen id does. The
// surface turns the list into a popup menu; tests read it directly.
namespace kelvaro::presets
{
inline constexpr int saveItemId = 1000;
inline constexpr int deleteItemId = 1001;

struct MenuItem
{
    bool isSeparator = false;
    int id = 0;
    juce::String text;
    bool enabled = false;
    bool ticked = false;

    bool operator== (const MenuItem& o) const
    {
        return isSeparator == o.isSeparator && id == o.id && text == o.text && enabled == o.enabled && ticked == o.ticked;
    }
};

// Preset items carry id = index + 1 and a tick on the selected one; built-in
// and user items are split by a separator when both exist; then a separator,
// "Save current preset..." and "Delete selected preset" (enabled only while a
// user preset is selected). Separators appear only where a menu shows them:
// never first, never two in a row.
std::vector<MenuItem> presetMenuItems (const std::vector<PresetRecord>& list, int factoryCount, int selected);

// What a result of the menu asks for (0 is a dismissed menu).
struct MenuChoice
{
    enum class Action { none, load, save, remove };
    Action action = Action::none;
    int index = -1;

    bool operator== (const MenuChoice& o) const { return action == o.action && index == o.index; }
};

MenuChoice presetMenuChoice (int resultId, int listSize, int factoryCount, int selected);

// True when `index` is a user preset, the only kind that can be deleted.
bool isUserPreset (int index, int listSize, int factoryCount);
} // namespace kelvaro::presets
