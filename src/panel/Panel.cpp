// The fold-out panel in the display window: response curve, speed strip and
// the column with the preset box, the tooltips option and ABOUT. Every colour
// is the one accent with an alpha.

#include "panel/PanelLayout.h"
#include "surface/KelvUI.h"

namespace
{
// Alphas of the accent, in drawing order.
constexpr float speedLabelAlpha = 0.55f;
constexpr float stripFillAlpha = 0.12f, stripOutlineAlpha = 0.3f, stripLevelAlpha = 0.5f, stripNumberAlpha = 0.85f;
constexpr float separatorAlpha = 0.12f;
constexpr float titleAlpha = 0.88f, hintAlpha = 0.5f;
constexpr float tipsOnAlpha = 0.22f, tipsOffAlpha = 0.12f, tipsOutlineAlpha = 0.35f;
constexpr float checkFillAlpha = 0.9f, checkOutlineAlpha = 0.7f, tipsTextAlpha = 0.88f;
constexpr float aboutFillAlpha = 0.18f, aboutOutlineAlpha = 0.28f, aboutTextAlpha = 0.88f;
constexpr float presetFillAlpha = 0.16f, presetOutlineAlpha = 0.35f, presetTextAlpha = 0.9f, triangleAlpha = 0.7f;

constexpr float stripCorner = 3.0f, rowCorner = 4.0f, checkCorner = 2.0f, presetCorner = 5.0f;
constexpr float thinLine = 0.6f;

juce::FontOptions mono (float height, bool bold = false)
{
    // Every panel font is the default monospaced face; only the height and weight vary.
    return juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), height,
                              bold ? juce::Font::bold : juce::Font::plain);
}

void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> r, juce::Colour c,
           const juce::FontOptions& font, juce::Justification just)
{
    g.setColour (c);
    g.setFont (font);
    // The rectangle is rounded to whole pixels, and text that is too long is cut with an ellipsis.
    g.drawText (s, r.toNearestInt(), just, true);
}

void fillAndOutline (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent, float fillAlpha,
                     float outlineAlpha, float corner, float thickness)
{
    g.setColour (accent.withAlpha (fillAlpha));
    g.fillRoundedRectangle (r, corner);
    g.setColour (accent.withAlpha (outlineAlpha));
    // The outline goes after the fill so it is drawn over the fill's edge.
    g.drawRoundedRectangle (r, corner, thickness);
}

void drawSpeedStrip (juce::Graphics& g, const PanelLayout& p, juce::Colour accent, int speedValue, bool danger)
{
    text (g, "SPEED", p.speedLabel, accent.withAlpha (speedLabelAlpha), mono (7.5f), juce::Justification::centredLeft);

    fillAndOutline (g, p.strip, accent, stripFillAlpha, stripOutlineAlpha, stripCorner, thinLine);

    // The fraction comes from the speed rules for the current mode. Widths of 1 px or less are
    // skipped rather than drawn as a rounded sliver.
    const float level = stripLevelWidth (p.strip.getWidth(), speedValue, danger);
    if (level > 1.0f)
    {
        g.setColour (accent.withAlpha (stripLevelAlpha));
        g.fillRoundedRectangle (p.strip.withWidth (level), stripCorner);
    }

    // The number is drawn last, so it sits over both the fill and the level.
    text (g, juce::String (speedValue), p.strip, accent.withAlpha (stripNumberAlpha), mono (8.0f),
          juce::Justification::centred);
}

void drawSeparator (juce::Graphics& g, const PanelLayout& p, juce::Colour accent)
{
    g.setColour (accent.withAlpha (separatorAlpha));
    g.drawLine (p.separator, 0.5f);
}

void drawTooltipsOption (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent, bool on)
{
    // The row's fill is stronger when the option is on (0.22 against 0.12); the outline alpha
    // stays the same.
    fillAndOutline (g, r, accent, on ? tipsOnAlpha : tipsOffAlpha, tipsOutlineAlpha, rowCorner, thinLine);

    const auto box = tooltipsCheckBox (r);
    // The check box is filled only when on; its outline is drawn in both states.
    if (on)
    {
        g.setColour (accent.withAlpha (checkFillAlpha));
        g.fillRoundedRectangle (box, checkCorner);
    }
    g.setColour (accent.withAlpha (checkOutlineAlpha));
    g.drawRoundedRectangle (box, checkCorner, 0.8f);

    text (g, "Tooltips", tooltipsCaption (r), accent.withAlpha (tipsTextAlpha), mono (8.0f),
          juce::Justification::centredLeft);
}

void drawAboutButton (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent)
{
    fillAndOutline (g, r, accent, aboutFillAlpha, aboutOutlineAlpha, rowCorner, thinLine);
    text (g, "ABOUT", r, accent.withAlpha (aboutTextAlpha), mono (7.5f, true), juce::Justification::centred);
}

void drawPresetBox (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent, const juce::String& name)
{
    fillAndOutline (g, r, accent, presetFillAlpha, presetOutlineAlpha, presetCorner, 0.7f);
    text (g, name, presetNameArea (r), accent.withAlpha (presetTextAlpha), mono (9.0f),
          juce::Justification::centredLeft);

    juce::Path triangle;
    // The triangle points down at the box's right end: a 12-px-wide top edge 5 px below the top,
    // with its apex 3 px above the bottom.
    triangle.addTriangle (r.getRight() - 12.0f, r.getY() + 5.0f, r.getRight(), r.getY() + 5.0f,
                          r.getRight() - 6.0f, r.getBottom() - 3.0f);
    g.setColour (accent.withAlpha (triangleAlpha));
    g.fillPath (triangle);
}
} // namespace

void KelvUI::drawPanel (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Danger outranks SPARK, which outranks the dark/light theme.
    const auto accent = panelAccentColour (dangerMode, mode, darkTheme);
    const auto p = layoutPanel (area);

    // Each rectangle is stored in its member before drawing, so the stored one is exactly what
    // gets painted.
    curveRect = p.curve;
    drawResponseCurve (g, curveRect, accent);

    stripRect = p.strip;
    // The strip is drawn with its stored rectangle, which layoutPanel placed under the curve.
    drawSpeedStrip (g, p, accent, speed, dangerMode);
    drawSeparator (g, p, accent);
    drawPanelColumn (g, p.column, accent);
}

void KelvUI::drawPanelColumn (juce::Graphics& g, juce::Rectangle<float> column, juce::Colour accent)
{
    const auto c = layoutPanelColumn (column);
    // The column's rectangles are kept in members, so other code can use the same areas as the
    // painting.
    aboutRect = c.about;
    tooltipsRect = c.tooltips;
    presetRect = c.preset;

    text (g, "PRESETS", c.title, accent.withAlpha (titleAlpha), mono (9.0f, true), juce::Justification::centredLeft);
    text (g, "Open menu to load", c.hint, accent.withAlpha (hintAlpha), mono (7.0f), juce::Justification::centredLeft);

    drawTooltipsOption (g, tooltipsRect, accent, tooltipsEnabled);
    drawAboutButton (g, aboutRect, accent);

    // The preset box is painted after the tooltips and ABOUT rows.
    drawPresetBox (g, presetRect, accent, presetBoxText());
}

juce::String KelvUI::presetBoxText() const
{
    // Checking the bounds first means a negative or past-the-end index shows the placeholder
    // instead of indexing the list.
    const bool hasSelection = selectedPreset >= 0 && (size_t) selectedPreset < presetList.size();
    return hasSelection ? presetList[(size_t) selectedPreset].name : juce::String ("Select preset...");
}
