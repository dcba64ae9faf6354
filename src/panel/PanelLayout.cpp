/*
 * Splits the fold-out panel into rectangles. layoutPanel insets the area, gives 58% of the width
 * to the curve with the speed row beneath it, and places a separator and a column on the right.
 * layoutPanelColumn stacks the title and hint from the top and the ABOUT and tooltips rows from
 * the bottom, with the preset box under the hint. Most sizes are capped with jmin or floored with
 * jmax, so a small area yields zero-sized pieces. The accent colour and the strip's fill width are
 * chosen here too.
 */
#include "panel/PanelLayout.h"

#include "engine/AirRules.h"

namespace
{
constexpr float curveShare = 0.58f, stripRowHeight = 18.0f, curveGap = 2.0f, speedLabelWidth = 24.0f;
constexpr float stripGap = 2.0f, stripInset = 2.0f, separatorGap = 4.0f, separatorInset = 2.0f, columnGap = 4.0f;
constexpr float titleHeight = 14.0f, titleGap = 2.0f, hintHeight = 10.0f, hintGap = 4.0f, bottomMargin = 2.0f;
constexpr float buttonRowHeight = 16.0f, rowGap = 2.0f, presetBoxHeight = 34.0f;

constexpr juce::uint32 dangerAccent = 0xffff2020, sparkAccent = 0xffffd700;
constexpr juce::uint32 darkAccent = 0xff00ff41, lightAccent = 0xff00cc33;

// Takes up to `amount` from what is left, never more.
float take (float& left, float amount) noexcept
{
    const float taken = juce::jmin (left, amount);
    left -= taken;
    return taken;
}
} // namespace

PanelLayout layoutPanel (juce::Rectangle<float> area) noexcept
{
    PanelLayout p;
    p.inner = { area.getX() + 4.0f, area.getY() + 3.0f,
                juce::jmax (area.getWidth() - 8.0f, 0.0f), juce::jmax (area.getHeight() - 6.0f, 0.0f) };
    const float x = p.inner.getX(), y = p.inner.getY(), w = p.inner.getWidth(), h = p.inner.getHeight();

    const float curveWidth = curveShare * w;
    const float rightWidth = w - curveWidth;
    // A panel shorter than 18 px gives the whole height to the speed row.
    const float rowHeight = juce::jmin (h, stripRowHeight);
    const float rowTop = p.inner.getBottom() - rowHeight;
    // The curve takes what is left above the row, less a gap of up to 2. For h = 100 the row is 18
    // and the curve 80.
    const float curveHeight = h - rowHeight - juce::jmin (h - rowHeight, curveGap);
    p.curve = { x, y, curveWidth, curveHeight };

    const float labelWidth = juce::jmin (curveWidth, speedLabelWidth);
    p.speedLabel = { x, rowTop, labelWidth, rowHeight };
    const float rest = curveWidth - labelWidth;
    const float gap = juce::jmin (rest, stripGap);
    // The strip sits 2 px in from the row's top and bottom, so it is 14 high in an 18 row.
    p.strip = { x + labelWidth + gap, rowTop + stripInset,
                juce::jmax (rest - gap, 0.0f), juce::jmax (rowHeight - 2.0f * stripInset, 0.0f) };

    // The separator is a vertical line up to 4 px right of the curve.
    const float sepX = x + curveWidth + juce::jmin (rightWidth, separatorGap);
    p.separator = { sepX, y + separatorInset, sepX, p.inner.getBottom() - separatorInset };

    const float r = rightWidth - juce::jmin (rightWidth, separatorGap);
    // The column starts up to 4 px past the separator and takes the remaining width.
    p.column = { sepX + juce::jmin (r, columnGap), y, r - juce::jmin (r, columnGap), h };
    return p;
}

PanelColumnLayout layoutPanelColumn (juce::Rectangle<float> column) noexcept
{
    const float x = column.getX(), w = juce::jmax (column.getWidth(), 0.0f);
    PanelColumnLayout c;

    float top = column.getY(), left = column.getHeight();
    c.title = { x, top, column.getWidth(), juce::jmin (left, titleHeight) };
    // The cursor advances only by the height actually available, so it stops at the column's
    // bottom.
    top += take (left, titleHeight);
    top += take (left, titleGap);
    c.hint = { x, top, column.getWidth(), juce::jmin (left, hintHeight) };
    top += take (left, hintHeight);
    top += take (left, hintGap);

    // The ABOUT and tooltips rows are placed upward from the bottom of what remains below the
    // hint, less a 2 px margin.
    float a = left;
    a -= juce::jmin (a, bottomMargin);

    const float aboutH = juce::jmin (a, buttonRowHeight);
    // ABOUT takes the lowest 16 px of that space, drawn 1 px in at the top and bottom, so it is 14
    // high.
    c.about = { x, top + a - aboutH + 1.0f, w, juce::jmax (aboutH - 2.0f, 0.0f) };
    a = a - aboutH - juce::jmin (a - aboutH, rowGap);

    const float tipsH = juce::jmin (a, buttonRowHeight);
    c.tooltips = { x, top + a - tipsH + 1.0f, w, juce::jmax (tipsH - 2.0f, 0.0f) };
    const float presetArea = a - tipsH - juce::jmin (a - tipsH, rowGap);

    // The preset box starts 2 px below the hint gap and is at most 32 high, limited by the space
    // above the tooltips row.
    c.preset = { x, top + 2.0f, w, juce::jmax (juce::jmin (presetArea, presetBoxHeight) - 2.0f, 0.0f) };
    return c;
}

juce::Rectangle<float> tooltipsCheckBox (juce::Rectangle<float> row) noexcept
{
    const float d = juce::jmin (row.getWidth(), row.getHeight());
    // The box is square on the row's smaller side, inset 3 px.
    return { row.getX() + 3.0f, row.getY() + 3.0f, juce::jmax (d - 6.0f, 0.0f), juce::jmax (row.getHeight() - 6.0f, 0.0f) };
}

juce::Rectangle<float> tooltipsCaption (juce::Rectangle<float> row) noexcept
{
    const float d = juce::jmin (row.getWidth(), row.getHeight());
    // The caption starts 4 px past that square and keeps an 8 px margin overall.
    return { row.getX() + d + 4.0f, row.getY(), juce::jmax (row.getWidth() - d - 8.0f, 0.0f), row.getHeight() };
}

juce::Rectangle<float> presetNameArea (juce::Rectangle<float> box) noexcept
{
    const float t = juce::jmax (box.getWidth() - 16.0f, 0.0f);
    // This leaves 8 px at each side plus 18 for the triangle. A 100-wide box gives t = 84 and a
    // name width of 66.
    return { box.getX() + 8.0f, box.getY(), t - juce::jmin (t, 18.0f), box.getHeight() };
}

juce::Colour panelAccentColour (bool dangerMode, int mode, bool darkTheme) noexcept
{
    if (dangerMode) return juce::Colour (dangerAccent);
    if (mode == kelvaro::rules::spark) return juce::Colour (sparkAccent);
    if (darkTheme) return juce::Colour (darkAccent);
    return juce::Colour (lightAccent);
}

float stripLevelWidth (float stripWidth, int speedValue, bool dangerMode) noexcept
{
    // The speed rules turn the speed into a fraction of the strip, depending on danger mode.
    return kelvaro::rules::speedFraction ((float) speedValue, dangerMode) * stripWidth;
}
