/*
 * Picks one of the five looks from the unit's state, then cuts the unit rectangle into the
 * rectangles every look paints into. The display window is taken off the top. It is split into a
 * key on the left and a readout area, and the readout box sits right-aligned inside that area. The
 * part below the window becomes a control row of three mode buttons and two lamp cells, with the
 * body beneath it. The body in turn is split into a fader strip at each side with a middle between
 * them, which holds the louvre area. Every width and height is clamped at zero, so a tiny unit
 * yields empty rectangles rather than negative ones.
 */
#include "unit/UnitLayout.h"

#include "engine/AirRules.h"

// The checks run in priority order. For example, Retro with SPARK and no danger falls past the
// first three checks and returns spark.
UnitLook chooseUnitLook (bool enabled, bool dangerMode, bool retroTheme, int mode) noexcept
{
    if (! enabled) return UnitLook::off;
    if (retroTheme && dangerMode) return UnitLook::danger;
    if (retroTheme && mode != kelvaro::rules::spark) return UnitLook::retro;
    if (dangerMode) return UnitLook::danger;
    if (mode == kelvaro::rules::spark) return UnitLook::spark;
    return UnitLook::standard;
}

namespace
{
constexpr float sideMargin = 26.0f, topMargin = 22.0f;
constexpr float displayShare = 0.34f, keyMaxWidth = 58.0f, keyInset = 8.0f;
constexpr float controlRowMax = 34.0f, stripMax = 36.0f;

juce::Rectangle<float> readoutBox (juce::Rectangle<float> display, juce::Rectangle<float> area, UnitLook look)
{
    // For example, a 300 px readout area gives a = 296 and r = 148 (162.8 for danger), so the box
    // spans the right half of a, starting 148 px in. Vertically it is inset 6 px top and bottom.
    const float a = std::max (area.getWidth() - 4.0f, 0.0f);
    const float r = (look == UnitLook::danger ? 0.55f : 0.5f) * a;
    return { area.getX() + a - r, display.getY() + 6.0f, r, std::max (display.getHeight() - 12.0f, 0.0f) };
}

void layoutControlRow (UnitLayout& l, float rowHeight)
{
    const auto& L = l.lower;
    // The row is inset 14 px at each side; 20% of it goes to the lamps and the rest to three
    // buttons. A 400 px lower section gives q = 372, b = 74.4 and m = 99.2, so each button is 98.2
    // wide and each lamp cell 37.2, starting at bx + 297.6.
    const float q = std::max (L.getWidth() - 28.0f, 0.0f);
    const float bx = L.getX() + 14.0f, by = L.getY() + 8.0f;
    const float bh = std::max (rowHeight - 16.0f, 0.0f);
    const float b = 0.2f * q;
    const float m = (q - b) / 3.0f;

    // A 1 px gap between buttons; a row too narrow for that gets empty buttons.
    for (size_t i = 0; i < l.modeButtons.size(); ++i)
        l.modeButtons[i] = { bx + (float) i * m, by, std::max (m - 1.0f, 0.0f), bh };

    l.powerLampCell = { bx + q - b, by, 0.5f * b, bh };
    l.sparkLampCell = { bx + q - b + 0.5f * b, by, 0.5f * b, bh };
}

void layoutBody (UnitLayout& l, UnitLook look)
{
    const auto& B = l.body;
    // Each strip is at most 36 px wide, and the left one is cut first. A body narrower than 36 px
    // gets all of its width in the duct strip and a zero-width vent strip and middle.
    const float d1 = std::min (B.getWidth(), stripMax);
    const float d2 = std::min (B.getWidth() - d1, stripMax);
    const float stripH = std::max (B.getHeight() - 16.0f, 0.0f);
    l.ductStrip = { B.getX() + 4.0f, B.getY() + 8.0f, std::max (d1 - 8.0f, 0.0f), stripH };
    l.ventStrip = { B.getRight() - d2 + 4.0f, B.getY() + 8.0f, std::max (d2 - 8.0f, 0.0f), stripH };
    l.middle = { B.getX() + d1, B.getY(), B.getWidth() - d1 - d2, B.getHeight() };

    const auto& M = l.middle;
    const bool grille = look == UnitLook::retro;
    // The retro grille uses smaller insets, 11 by 36 px, where other looks use 16 by 44 px.
    const float side = grille ? 11.0f : 16.0f, top = grille ? 36.0f : 44.0f;
    l.louvreArea = { M.getX() + side, M.getY() + top,
                     std::max (M.getWidth() - 2.0f * side, 0.0f), std::max (M.getHeight() - 2.0f * top, 0.0f) };
}
} // namespace

UnitLayout layoutUnit (juce::Rectangle<float> unit, UnitLook look)
{
    UnitLayout l;
    const float x = unit.getX(), y = unit.getY(), w = unit.getWidth(), h = unit.getHeight();
    // The height left after the 22 px top and bottom margins; the display takes 34% of the full
    // height, up to that amount. A 560 by 420 unit gives innerH 376 and a display 142.8 px tall.
    const float innerH = std::max (h - 2.0f * topMargin, 0.0f);

    l.display = { x + sideMargin, y + topMargin, std::max (w - 2.0f * sideMargin, 0.0f),
                  std::min (innerH, displayShare * h) };
    const auto& D = l.display;
    // The key column is at most 58 px wide, and the key sits 8 px inside it, so a wide display
    // gets a 42 px key.
    const float k = std::min (D.getWidth(), keyMaxWidth);
    l.key = { D.getX() + keyInset, D.getY() + keyInset,
              std::max (k - 2.0f * keyInset, 0.0f), std::max (D.getHeight() - 2.0f * keyInset, 0.0f) };
    l.readoutArea = { D.getX() + k, D.getY(), D.getWidth() - k, D.getHeight() };
    l.readout = readoutBox (D, l.readoutArea, look);

    // The display's height never exceeds innerH, so this height is never negative. In the 420 px
    // example it is 233.2.
    l.lower = { D.getX(), D.getBottom(), D.getWidth(), innerH - D.getHeight() };
    // The control row is capped at 34 px and the body gets the rest; in the 420 px example that
    // leaves a 199.2 px body.
    const float rowHeight = std::min (l.lower.getHeight(), controlRowMax);
    layoutControlRow (l, rowHeight);

    l.body = { l.lower.getX(), l.lower.getY() + rowHeight, l.lower.getWidth(), l.lower.getHeight() - rowHeight };
    layoutBody (l, look);
    return l;
}
