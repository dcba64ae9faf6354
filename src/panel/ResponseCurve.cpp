// The live response curve in the panel: grid, labels and the smoothed, vent-
// blended response of the current settings as a filled, stroked curve.

#include "panel/CurveMapping.h"
#include "surface/KelvUI.h"

namespace
{
// Every alpha scales the one accent colour, so the grid, zero line and labels differ only in
// opacity. gridThickness is the width of every grid line.
constexpr float gridAlpha = 0.06f, zeroLineAlpha = 0.14f, labelAlpha = 0.72f, gridThickness = 0.5f;
constexpr float fillTopAlpha = 0.18f, fillBottomAlpha = 0.02f;
// The curve is stroked twice: a wide, faint pass under a narrow, strong one, which reads as a glow
// around the line.
constexpr float glowStrokeAlpha = 0.12f, glowStrokeWidth = 3.5f, lineStrokeAlpha = 0.85f, lineStrokeWidth = 1.5f;
constexpr float labelFontHeight = 8.0f;

// A vertical grid line and its label at the area's bottom. The axes map hz to x.
struct FrequencyMark
{
    double hz;
    const char* label;
};
constexpr FrequencyMark frequencyMarks[] = {
    { .hz = 100.0, .label = "100" },
    { .hz = 1000.0, .label = "1k" },
    { .hz = 10000.0, .label = "10k" },
};

// Each path point costs one marker and four coordinates per quadratic.
constexpr int pathFloats = 5 * curvePointCount + 16;

juce::FontOptions labelFont()
{
    return juce::FontOptions (juce::Font::getDefaultMonospacedFontName(), labelFontHeight, juce::Font::plain);
}

// Draws horizontal lines at the levels curveGridLevels picks for the danger mode, then the zero
// level at a higher alpha, then vertical lines at 100 Hz, 1 kHz and 10 kHz.
void drawGrid (juce::Graphics& g, const CurveAxes& axes, juce::Colour accent, bool dangerMode)
{
    const auto& r = axes.area;
    std::array<float, 5> levels;
    // count is how many entries of levels were filled. Only those are drawn.
    const int count = curveGridLevels (dangerMode, levels);

    g.setColour (accent.withAlpha (gridAlpha));
    for (int i = 0; i < count; ++i)
    {
        const float y = axes.yForLevel (levels[(size_t) i]);
        g.drawLine (r.getX(), y, r.getRight(), y, gridThickness);
    }

    g.setColour (accent.withAlpha (zeroLineAlpha));
    const float zeroY = axes.yForLevel (0.0f);
    g.drawLine (r.getX(), zeroY, r.getRight(), zeroY, gridThickness);

    g.setColour (accent.withAlpha (gridAlpha));
    for (const auto& mark : frequencyMarks)
    {
        const float x = axes.xForFrequency (mark.hz);
        g.drawLine (x, r.getY(), x, r.getBottom(), gridThickness);
    }
}

void drawAxisLabels (juce::Graphics& g, const CurveAxes& axes, juce::Colour accent)
{
    const auto& r = axes.area;
    g.setColour (accent.withAlpha (labelAlpha));
    g.setFont (labelFont());

    for (const auto& mark : frequencyMarks)
    {
        // Each label sits in a 28-by-12 box centred on its grid line and resting on the area's
        // bottom edge. For example, a mark at x = 120 spans 106 to 134.
        const juce::Rectangle<float> box (axes.xForFrequency (mark.hz) - 14.0f, r.getBottom() - 12.0f, 28.0f, 12.0f);
        g.drawText (mark.label, box.toNearestInt(), juce::Justification::centred, true);
    }

    // The 0 dB label starts at the left edge. Its 12-pixel box begins 6 above the zero line, so
    // the text is centred on that line.
    const juce::Rectangle<float> zeroBox (r.getX(), axes.yForLevel (0.0f) - 6.0f, 22.0f, 12.0f);
    g.drawText ("0 dB", zeroBox.toNearestInt(), juce::Justification::centredLeft, true);
}

// The same quadratic segments make the outline and, closed along the bottom, the fill.
void buildCurvePaths (const CurvePoints& points, juce::Rectangle<float> r, juce::Path& stroke, juce::Path& fill)
{
    // Reserving pathFloats up front lets the segments below append without growing either path.
    stroke.preallocateSpace (pathFloats);
    fill.preallocateSpace (pathFloats);

    // The first span is straight. Every later span from point i to i+1 is a quadratic whose
    // control point comes from curveControlPoint, so N points give N-2 quadratics.
    stroke.startNewSubPath (points[0]);
    stroke.lineTo (points[1]);
    // The fill starts on the bottom edge under the first point, rises to it, and then follows the
    // same segments as the stroke.
    fill.startNewSubPath (points[0].x, r.getBottom());
    fill.lineTo (points[0]);
    fill.lineTo (points[1]);

    for (int i = 1; i < curvePointCount - 1; ++i)
    {
        const auto control = curveControlPoint (points, i, r);
        const auto end = points[(size_t) (i + 1)];
        stroke.quadraticTo (control, end);
        fill.quadraticTo (control, end);
    }

    // Going to the area's bottom-right corner and closing back to the start seals the fill along
    // the bottom edge.
    fill.lineTo (r.getRight(), r.getBottom());
    fill.closeSubPath();
}
} // namespace

// Gives the unsmoothed magnitudes at curveFrequencies. They are recomputed only when nothing is
// kept yet or the ResponseQuestion differs. With no getResponse callback, every magnitude is 1.0.
void KelvUI::evaluateResponse (CurveValues& magnitudes) const
{
    // Each paint's still-layer key and curve need the response; evaluating
    // it costs far more than the frame's copy of the kept picture.
    auto& kept = keptResponse;
    const ResponseQuestion question { static_cast<bool> (getResponse), speed, mode, shape, responseSource };
    // On first use valid is false, which forces an evaluation. After that, a change in callback
    // presence, speed, mode, shape or responseSource triggers a new one.
    if (! kept.valid || ! (kept.question == question))
    {
        if (question.asked)
            getResponse (curveFrequencies().data(), kept.magnitudes.data(), curvePointCount, speed, mode, shape);
        else
            kept.magnitudes.fill (1.0);
        kept.valid = true;
        kept.question = question;
    }
    // The caller gets a copy, so drawResponseCurve can smooth its values without altering the kept
    // ones.
    magnitudes = kept.magnitudes;
}

// Paints back to front: grid, labels, gradient fill, then the two strokes, so the curve lies over
// the grid.
void KelvUI::drawResponseCurve (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent)
{
    CurveValues magnitudes;
    evaluateResponse (magnitudes);
    smoothCurve (magnitudes);

    const auto axes = CurveAxes::forArea (area, dangerMode);
    drawGrid (g, axes, accent, dangerMode);
    drawAxisLabels (g, axes, accent);

    CurvePoints points;
    // A getVent callback, when set, takes priority over the stored vent member.
    mapCurvePoints (magnitudes, getVent ? getVent() : vent, axes, points);

    juce::Path stroke, fill;
    buildCurvePaths (points, area, stroke, fill);

    // A flat area has nothing to fill, and a gradient needs two distinct ends.
    if (area.getHeight() > 0.0f)
    {
        const float midX = area.getCentreX();
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (fillTopAlpha), midX, area.getY(),
                                                 accent.withAlpha (fillBottomAlpha), midX, area.getBottom(), false));
        g.fillPath (fill);
    }

    // Both passes use mitered joints and butt caps, so the glow and the line keep the same shape
    // and differ only in width and alpha.
    const juce::PathStrokeType::JointStyle joints = juce::PathStrokeType::mitered;
    g.setColour (accent.withAlpha (glowStrokeAlpha));
    g.strokePath (stroke, juce::PathStrokeType (glowStrokeWidth, joints, juce::PathStrokeType::butt));
    g.setColour (accent.withAlpha (lineStrokeAlpha));
    g.strokePath (stroke, juce::PathStrokeType (lineStrokeWidth, joints, juce::PathStrokeType::butt));
}
