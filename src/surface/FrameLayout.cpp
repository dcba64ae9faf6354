/*
 * Geometry for the frame around the unit, computed only from the rectangles, widths and pointer
 * position passed in, with no state shared between calls. layoutFrame divides the bounds into
 * margins, a title row, the unit's area and a footer holding a size selector. The other functions
 * place a title hit area, theme word boxes and a tooltip box.
 */
#include "surface/FrameLayout.h"

FrameLayout layoutFrame (juce::Rectangle<float> bounds)
{
    FrameLayout l;
    const float x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

    // Margins are 16 on each side and 12 above and below; the max keeps width and height at zero
    // when the bounds are smaller than the margins.
    l.content = { x + 16.0f, y + 12.0f, std::max (w - 32.0f, 0.0f), std::max (h - 24.0f, 0.0f) };
    l.body = l.content;
    l.titleRow = l.body.removeFromTop (std::min (l.content.getHeight(), 16.0f));

    auto rest = l.body;
    rest.removeFromTop (std::min (rest.getHeight(), 6.0f));
    const float unitW = l.content.getWidth() * 0.96f;
    const float unitH = rest.getHeight() * 0.88f;
    l.unit = { l.content.getX() + (l.content.getWidth() - unitW) * 0.5f,
               rest.getY() + (rest.getHeight() - unitH) * 0.5f,
               unitW, unitH };

    const float footerH = std::min (h, 14.0f);
    l.footer = { x, y + h - footerH, w, footerH };
    // The selector is at most 52 wide and inset 2 on each side: for w = 400 it spans x + 350 to x
    // + 398.
    const float sizeW = std::min (0.28f * w, 52.0f);
    l.size = { x + w - sizeW + 2.0f, l.footer.getY() + 2.0f,
               std::max (sizeW - 4.0f, 0.0f), std::max (footerH - 4.0f, 0.0f) };
    return l;
}

juce::Rectangle<float> titleHitRectFor (juce::Rectangle<float> titleRow, float firstLetterWidth)
{
    return { titleRow.getX() - 2.0f, titleRow.getY() - 2.0f, firstLetterWidth + 4.0f, titleRow.getHeight() + 4.0f };
}

std::array<juce::Rectangle<float>, 3> layoutThemeWords (juce::Rectangle<float> titleRow,
                                                        const std::array<float, 3>& wordWidths)
{
    constexpr float gap = 6.0f, boxH = 14.0f;
    // The two gaps are the spaces between the three boxes, so the last box ends exactly at the
    // row's right edge: widths 30, 40 and 50 give a total of 162.
    float total = 2.0f * gap;
    for (auto w : wordWidths)
        total += w + 10.0f;

    std::array<juce::Rectangle<float>, 3> boxes;
    float left = titleRow.getRight() - total;
    const float top = titleRow.getY() + (titleRow.getHeight() - boxH) * 0.5f;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        boxes[i] = { left, top, wordWidths[i] + 10.0f, boxH };
        left = boxes[i].getRight() + gap;
    }
    return boxes;
}

juce::Rectangle<float> placeTooltipBox (juce::Rectangle<float> bounds, juce::Point<float> anchor, float boxWidth)
{
    constexpr float boxH = 63.0f;
    const float left = bounds.getX() + 6.0f;
    const float right = left + std::max (bounds.getWidth() - 12.0f, 0.0f);
    const float top = bounds.getY() + 6.0f;
    const float bottom = top + std::max (bounds.getHeight() - 12.0f, 0.0f);

    float x = anchor.x + 10.0f;
    if (x + boxWidth > right)
        x = anchor.x - boxWidth - 6.0f;

    float y = anchor.y + 8.0f;
    if (y + boxH > bottom)
        y = bottom - boxH - 4.0f;

    // These checks come last, so the left and top edges take priority over the flips above when
    // the box fits on neither side.
    if (left > x) x = left + 4.0f;
    if (top > y) y = top + 4.0f;
    return { x, y, boxWidth, boxH };
}
