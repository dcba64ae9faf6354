/*
 * Turns the preset list into menu items and maps a chosen menu id back to an action.
 * presetMenuItems gives each preset the id index + 1 and appends the save and delete entries;
 * presetMenuChoice reverses that mapping. Both use isUserPreset, so the delete entry is enabled
 * and honoured under the same rule.
 */
#include "editor/PresetMenuItems.h"

namespace kelvaro::presets
{
namespace
{
void addSeparator (std::vector<MenuItem>& items)
{
    // Skipped on an empty list and right after a separator, so a menu with no presets starts with
    // "Save" rather than a separator.
    if (! items.empty() && ! items.back().isSeparator)
        items.push_back ({ true, 0, {}, false, false });
}

void addPresets (std::vector<MenuItem>& items, const std::vector<PresetRecord>& list, int from, int to, int selected)
{
    for (int i = from; i < to; ++i)
        items.push_back ({ false, i + 1, list[(size_t) i].name, true, i == selected });
}
} // namespace

bool isUserPreset (int index, int listSize, int factoryCount)
{
    return factoryCount <= index && index < listSize;
}

std::vector<MenuItem> presetMenuItems (const std::vector<PresetRecord>& list, int factoryCount, int selected)
{
    const int size = (int) list.size();
    std::vector<MenuItem> items;

    // With only built-in or only user presets, e.g. size 2 and factoryCount 2, no separator splits
    // the list.
    if (factoryCount > 0 && size > factoryCount)
    {
        addPresets (items, list, 0, factoryCount, selected);
        addSeparator (items);
        addPresets (items, list, factoryCount, size, selected);
    }
    else
    {
        addPresets (items, list, 0, size, selected);
    }

    addSeparator (items);
    items.push_back ({ false, saveItemId, "Save current preset...", true, false });
    items.push_back ({ false, deleteItemId, "Delete selected preset", isUserPreset (selected, size, factoryCount), false });
    return items;
}

MenuChoice presetMenuChoice (int resultId, int listSize, int factoryCount, int selected)
{
    using Action = MenuChoice::Action;

    if (resultId == saveItemId)
        return { Action::save, -1 };

    if (resultId == deleteItemId)
        return isUserPreset (selected, listSize, factoryCount) ? MenuChoice { Action::remove, selected } : MenuChoice {};

    // Example: listSize 3 and result 2 load index 1. A result of 0 (dismissed) or anything out of
    // range gives none.
    if (resultId >= 1 && resultId <= listSize)
        return { Action::load, resultId - 1 };

    return {};
}
} // namespace kelvaro::presets
