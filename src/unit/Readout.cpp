// The fan-speed readout: seven-segment digits built from rounded bars.

#include "surface/KelvUI.h"
#include "unit/Readout.h"
#include "unit/PaintPrimitives.h"

#include <cmath>

namespace
{
constexpr juce::uint32 greenLight = 0xff00cc33, greenDark = 0xff00ff41;
constexpr juce::uint32 redWarm = 0xffff4d4d, redDeep = 0xffb00020;
constexpr juce::uint32 dangerLow = 0xffff2020, dangerHigh = 0xffff0000;
constexpr float unlitAlpha = 0.1f;

// Bit s set when segment s (a = 0 .. g = 6) is lit.
constexpr int segmentMasks[] = {
    0b0111111, // 0: a b c d e f
    0b0000110, // 1: b c
    0b1011011, // 2: a b d e g
    0b1001111, // 3: a b c d g
    0b1100110, // 4: b c f g
    0b1101101, // 5: a c d f g
    0b1111101, // 6: a c d e f g
    0b0000111, // 7: a b c
    0b1111111, // 8
    0b1101111, // 9: a b c d f g
};

constexpr size_t segA = 0, segB = 1, segC = 2, segD = 3, segE = 4, segF = 5, segG = 6;
} // namespace

// Below warningSpeed the colour is green, brighter in the dark theme. From there, dangerAmount of
// the speed sets the mix from warm red to deep red.
juce::Colour standardReadoutColour (int speed, bool darkTheme)
{
    if (speed < kelvaro::rules::warningSpeed)
        return juce::Colour (darkTheme ? greenDark : greenLight);
    const float t = kelvaro::rules::dangerAmount ((float) speed);
    return juce::Colour (redWarm).interpolatedWith (juce::Colour (redDeep), t);
}

juce::Colour dangerReadoutColour (int speed)
{
    const float k = kelvaro::rules::overAmount ((float) speed);
    return juce::Colour (dangerLow).interpolatedWith (juce::Colour (dangerHigh), k);
}

juce::String readoutText (int value, bool dangerMode)
{
    // The value is clamped to 0..topSpeed and then zero-padded: 7 reads 07, or 007 in danger mode,
    // and a negative value reads 00.
    const int v = juce::jlimit (0, kelvaro::rules::topSpeed (dangerMode), value);
    return juce::String (v).paddedLeft ('0', dangerMode ? 3 : 2);
}

bool readoutPulses (bool dangerMode, int mode, int speed) noexcept
{
    return dangerMode || (mode == kelvaro::rules::high && speed >= 90);
}

float readoutAlphaMultiplier (bool dangerMode, int mode, int speed, float animPhase)
{
    if (! readoutPulses (dangerMode, mode, speed))
        return 1.0f;

    // The danger blink is a square wave with a period of 4 animPhase units: full alpha for the
    // first half, then 0.08 for the second.
    if (dangerMode)
        return std::fmod (0.25f * animPhase, 1.0f) < 0.5f ? 1.0f : 0.08f;

    // The pulse deepens with speed. At speed 90, e = 0.1, so alpha stays within 0.94..1 at 0.265
    // cycles per phase unit. At 99, e = 1, and alpha swings across 0.4..1 at 0.4 cycles.
    const float e = juce::jlimit (0.0f, 1.0f, ((float) speed - 89.0f) / 10.0f);
    const float floor = 1.0f - 0.6f * e;
    const float pulse = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (0.25f + 0.15f * e) * animPhase);
    return floor + (1.0f - floor) * pulse;
}

ReadoutDigits layoutReadoutDigits (juce::Rectangle<float> area, int digitCount, int sizeIndex)
{
    ReadoutDigits r;
    r.count = juce::jlimit (0, 3, digitCount);
    const float n = (float) r.count;

    // Height is capped at 65 or 52 px by sizeIndex and at 80 % of the area; width is half the
    // height, and the gap is 18 % of the width. If the row exceeds 95 % of the area's width, all
    // three shrink by the same factor. For example, area 100 × 80 with three digits at size 0
    // gives 52 × 26 boxes and gaps of 4.68, a row of 87.36 ≤ 95, so no scaling.
    float dh = std::min (sizeIndex == 1 ? 65.0f : 52.0f, 0.8f * area.getHeight());
    float dw = 0.5f * dh;
    float gap = 0.18f * dw;
    const float total = n * dw + (n - 1.0f) * gap;
    const float room = 0.95f * area.getWidth();
    if (total > room)
    {
        const float scale = room / total;
        dh *= scale;
        dw *= scale;
        gap *= scale;
    }

    const float x0 = area.getX() + area.getWidth() / 2.0f - (n * dw + (n - 1.0f) * gap) / 2.0f;
    const float y0 = area.getY() + area.getHeight() / 2.0f - dh / 2.0f;
    for (int i = 0; i < r.count; ++i)
        r.boxes[(size_t) i] = { x0 + (float) i * (dw + gap), y0, dw, dh };
    return r;
}

std::array<juce::Rectangle<float>, 7> segmentBars (juce::Rectangle<float> box, int digit)
{
    // t is the bar thickness, 10 % of the box height. The frame is inset t/4 on every side, and
    // the verticals are 0.9 t wide, set against the frame's left or right edge.
    const float t = 0.1f * box.getHeight();
    const float vw = 0.9f * t;
    const float fx = box.getX() + 0.25f * t, fy = box.getY() + 0.25f * t;
    const float fw = std::max (box.getWidth() - 0.5f * t, 0.0f), fh = std::max (box.getHeight() - 0.5f * t, 0.0f);
    const float xr = fx + fw - vw;
    const float ym = fy + fh / 2.0f - t / 2.0f;
    const float yd = fy + fh - t;

    // Verticals overlap the horizontal bars by 0.15 t at each end.
    const float upperTop = fy + 0.85f * t, upperH = ym + 0.15f * t - upperTop;
    const float lowerTop = ym + 0.85f * t, lowerH = yd + 0.15f * t - lowerTop;

    std::array<juce::Rectangle<float>, 7> bars;
    bars[segA] = { fx, fy, fw, t };
    bars[segB] = { xr, upperTop, vw, upperH };
    bars[segC] = { xr, lowerTop, vw, lowerH };
    bars[segD] = { fx, yd, fw, t };
    bars[segE] = { fx, lowerTop, vw, lowerH };
    bars[segF] = { fx, upperTop, vw, upperH };
    bars[segG] = { fx, ym, fw, t };

    // For 1 and 4, each right bar takes a full half of the frame and reaches its top or bottom.
    // These rectangles replace the defaults for the unlit pass too.
    if (digit == 1 || digit == 4)
    {
        bars[segB] = { xr, fy, vw, fh / 2.0f };
        bars[segC] = { xr, fy + fh / 2.0f, vw, fh / 2.0f };
        if (digit == 4)
            bars[segF] = { fx, fy, vw, fh / 2.0f };
    }
    return bars;
}

bool isSegmentLit (int digit, int segment)
{
    // >> binds tighter than &, so this reads the given segment's bit from the clamped digit's
    // mask.
    return (segmentMasks[juce::jlimit (0, 9, digit)] >> juce::jlimit (0, 6, segment) & 1) != 0;
}

void KelvUI::drawSpeedReadout (juce::Graphics& g, juce::Rectangle<float> area, int value, juce::Colour lit)
{
    const auto text = readoutText (value, dangerMode);
    // The pulse follows the unit's speed member, not value. The unlit colour replaces the alpha
    // with 0.1, so unlit segments do not blink.
    const auto modulated = lit.withMultipliedAlpha (readoutAlphaMultiplier (dangerMode, mode, speed, animPhase));
    const auto unlit = modulated.withAlpha (unlitAlpha);

    ConfineTo confined (g, area);
    const auto digits = layoutReadoutDigits (area, text.length(), sizeIndex);
    for (int i = 0; i < digits.count; ++i)
        drawSegmentDigit (g, digits.boxes[(size_t) i], juce::jlimit (0, 9, (int) (text[i] - '0')), modulated, unlit);
}

void KelvUI::drawSegmentDigit (juce::Graphics& g, juce::Rectangle<float> box, int digit, juce::Colour lit, juce::Colour unlit)
{
    digit = juce::jlimit (0, 9, digit);
    const auto bars = segmentBars (box, digit);
    // The corner radius is 0.35 t, where t is the bar thickness that segmentBars uses.
    const float corner = 0.35f * (0.1f * box.getHeight());

    // All seven bars are laid down unlit first, then the lit ones are painted over them.
    g.setColour (unlit);
    for (const auto& bar : bars)
        g.fillRoundedRectangle (bar, corner);

    g.setColour (lit);
    for (int s = 0; s < 7; ++s)
        if (isSegmentLit (digit, s))
            g.fillRoundedRectangle (bars[(size_t) s], corner);
}
