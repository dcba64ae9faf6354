// The preset menu that drops down from the panel's preset box. What it lists
// and what each choice means live in editor/PresetMenuItems; this file only
// shows it and passes the choice on through the surface's callbacks.

#include "editor/PresetMenuItems.h"
#include "surface/KelvUI.h"

namespace presets = kelvaro::presets;

namespace
{
juce::PopupMenu buildMenu (const KelvUI& ui)
{
    juce::PopupMenu menu;
    for (const auto& item : presets::presetMenuItems (ui.presetList, ui.factoryPresetCount, ui.selectedPreset))
    {
        if (item.isSeparator)
            menu.addSeparator();
        else
            menu.addItem (item.id, item.text, item.enabled, item.ticked);
    }
    return menu;
}

void menuChosen (KelvUI& ui, int resultId)
{
    ui.repaint();

    using Action = presets::MenuChoice::Action;
    const auto choice = presets::presetMenuChoice (resultId, (int) ui.presetList.size(), ui.factoryPresetCount,
                                                   ui.selectedPreset);
    switch (choice.action)
    {
        case Action::save:
            if (ui.onPresetSave)
                ui.onPresetSave();
            break;

        case Action::remove:
            if (ui.onPresetDelete)
                ui.onPresetDelete (choice.index);
            break;

        case Action::load:
            ui.selectedPreset = choice.index;
            if (ui.onPresetLoad)
                ui.onPresetLoad (choice.index);
            ui.repaint();
            break;

        case Action::none:
            break;
    }
}
} // namespace

void KelvUI::showPresetMenu()
{
    auto menu = buildMenu (*this);
    menu.setLookAndFeel (&popupLookAndFeel);

    // Drops down from the preset box's lower edge, as wide as the box.
    const auto corner = localPointToGlobal (juce::Point<int> (juce::roundToInt (presetRect.getX()),
                                                              juce::roundToInt (presetRect.getBottom())));
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea ({ corner.x, corner.y, (int) presetRect.getWidth(), 1 })
                             .withMinimumWidth (280)
                             .withStandardItemHeight (26);

    // The surface can close while the menu is open; the menu then reports 0 to no one.
    menu.showMenuAsync (options, [safe = SafePointer<KelvUI> (this)] (int resultId)
    {
        if (auto* ui = safe.getComponent())
            menuChosen (*ui, resultId);
    });
}
