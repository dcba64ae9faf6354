// Arbitrary bytes as the user preset file: read it as an editor does, build
// the preset menu from what was read, and write the list back.

#include "FuzzSupport.h"
#include "editor/PresetLibrary.h"
#include "editor/PresetMenuItems.h"

#include <cstdint>

namespace
{
using kelvaro::fuzz::require;
namespace presets = kelvaro::presets;

juce::File scratchFolder()
{
    static const auto folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile ("kelvaro-preset-fuzz", "", false);
        f.createDirectory();
        return f;
    }();
    return folder;
}

// The menu lists every preset once, in order, ticks only the selection, never
// starts with or doubles a separator, and ends with the two commands.
void requireWellFormedMenu (const std::vector<PresetRecord>& list, int factoryCount, int selected)
{
    const auto items = presets::presetMenuItems (list, factoryCount, selected);
    const int size = (int) list.size();

    require (items.size() >= 2, "menu lacks its commands");
    require (! items.front().isSeparator, "menu starts with a separator");
    int nextPresetId = 1;
    for (size_t i = 0; i + 2 < items.size(); ++i)
    {
        const auto& item = items[i];
        if (item.isSeparator)
        {
            require (i == 0 || ! items[i - 1].isSeparator, "two separators in a row");
            continue;
        }
        require (item.id == nextPresetId++, "preset items out of order");
        require (item.text == list[(size_t) item.id - 1].name, "item shows another preset's name");
        require (item.ticked == (item.id - 1 == selected), "tick on the wrong item");
    }
    require (nextPresetId == size + 1, "a preset is missing from the menu");
    require (items[items.size() - 2].id == presets::saveItemId, "save command missing");
    require (items.back().id == presets::deleteItemId, "delete command missing");
    require (items.back().enabled == presets::isUserPreset (selected, size, factoryCount), "delete enabled wrongly");

    for (const auto& item : items)
    {
        const auto choice = presets::presetMenuChoice (item.id, size, factoryCount, selected);
        if (choice.action == presets::MenuChoice::Action::load)
            require (choice.index >= 0 && choice.index < size, "menu loads a preset that is not there");
        if (choice.action == presets::MenuChoice::Action::remove)
            require (presets::isUserPreset (choice.index, size, factoryCount), "menu deletes a built-in preset");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    kelvaro::fuzz::initialiseJuce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto file = scratchFolder().getChildFile (presets::userFileName);
    file.replaceWithData (data, size);

    const auto read = presets::readUserPresetFile (file);
    if (! read.has_value())
        return 0;

    auto list = presets::builtInPresets();
    const int factoryCount = (int) list.size();
    list.insert (list.end(), read->begin(), read->end());

    // The selection comes from the input too: none, any entry, or past the end.
    const int selected = size > 0 ? (int) (data[size - 1] % (list.size() + 2)) - 1 : -1;
    requireWellFormedMenu (list, factoryCount, selected);

    // Whatever was read is written back and reads back the same.
    const auto copy = scratchFolder().getChildFile ("written.xml");
    require (presets::writeUserPresets (copy, *read), "could not write the presets back");
    const auto again = presets::readUserPresetFile (copy);
    require (again.has_value() && again->size() == read->size(), "written presets do not read back");
    for (size_t i = 0; i < read->size(); ++i)
        require (presets::sameContent ((*again)[i], (*read)[i]), "a preset changes when written and read back");
    return 0;
}
