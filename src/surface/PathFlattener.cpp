/*
 * Turns a juce::Path, or the four cubic curves that juce::Path::addEllipse would add, into
 * straight lines under a transform. Points are transformed before any splitting, so flatness is
 * judged in transformed space. Both flatten overloads clear the shared lines vector, set the
 * current point, and then feed lineTo, closeTo and addCurve. Every curve starts at the current
 * point, and each line moves it, so a curve's halves must be drawn in path order: addCurve keeps
 * its pending stack in that order. The vector returned is the one the next call overwrites.
 */
#include "surface/PathFlattener.h"

namespace
{
constexpr float half = 0.5f;

bool separate (float a, float b) noexcept
{
    return ! juce::approximatelyEqual (a, b);
}

// Whether a new midpoint differs from both points it was made from: where it
// does not, the curve is too small for floats to split further.
bool differsFromBoth (float m, float a, float b) noexcept
{
    return separate (m, a) && separate (m, b);
}

// Whether a midpoint strays from its control point by more than the
// iterator's default tolerance.
bool strays (float errorX, float errorY) noexcept
{
    const float tolerance = juce::Path::defaultToleranceForMeasurement;
    // Squared lengths are compared, so no root is taken: an error of (3, 4) strays only if 25
    // exceeds the squared tolerance.
    return errorX * errorX + errorY * errorY > tolerance * tolerance;
}
} // namespace

const std::vector<PathFlattener::Line>& PathFlattener::flatten (const juce::Path& path, const juce::AffineTransform& transform)
{
    lines.clear();
    // The current point starts at the origin, so a path whose first element draws starts its first
    // line at (0, 0).
    currentX = currentY = 0.0f;
    // The start of the latest subpath, where closePath draws back to.
    float closeX = 0.0f, closeY = 0.0f;
    const bool identity = transform.isIdentity();
    const auto place = [&transform, identity] (float& x, float& y)
    {
        if (! identity)
            transform.transformPoint (x, y);
    };

    juce::Path::Iterator element (path);
    while (element.next())
    {
        // Local copies, because place transforms its arguments in place.
        float x1 = element.x1, y1 = element.y1, x2 = element.x2, y2 = element.y2, x3 = element.x3, y3 = element.y3;
        switch (element.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                place (x1, y1);
                currentX = closeX = x1;
                currentY = closeY = y1;
                break;

            case juce::Path::Iterator::lineTo:
                place (x1, y1);
                lineTo (x1, y1);
                break;

            case juce::Path::Iterator::quadraticTo:
                place (x1, y1);
                place (x2, y2);
                // A curve's first point is always the current point, so the iterator's control and
                // end land in the Curve's x2, y2 and x3, y3.
                addCurve ({ x1, y1, x2, y2, 0.0f, 0.0f, false });
                break;

            case juce::Path::Iterator::cubicTo:
                place (x1, y1);
                place (x2, y2);
                place (x3, y3);
                addCurve ({ x1, y1, x2, y2, x3, y3, true });
                break;

            case juce::Path::Iterator::closePath:
                closeTo (closeX, closeY);
                break;
        }
    }
    return lines;
}

PathFlattener::EllipseOutline PathFlattener::ellipseOutline (juce::Rectangle<float> area)
{
    // Path::addEllipse's arithmetic, step for step.
    const auto hw = area.getWidth() * 0.5f;
    const auto hw55 = hw * 0.55f;
    const auto hh = area.getHeight() * 0.5f;
    const auto hh55 = hh * 0.55f;
    const auto cx = area.getX() + hw;
    const auto cy = area.getY() + hh;

    EllipseOutline outline { .startX = cx, .startY = cy - hh,
                             .curves = { { { cx + hw55, cy - hh, cx + hw, cy - hh55, cx + hw, cy },
                                           { cx + hw, cy + hh55, cx + hw55, cy + hh, cx, cy + hh },
                                           { cx - hw55, cy + hh, cx - hw, cy + hh55, cx - hw, cy },
                                           { cx - hw, cy - hh55, cx - hw55, cy - hh, cx, cy - hh } } },
                             .bounds = {} };

    // The path's bounds grow point by point as it adds them.
    float left = outline.startX, right = left, top = outline.startY, bottom = top;
    // Each curve holds three (x, y) points. The else-if holds because left never exceeds right, so
    // a point cannot extend both.
    for (const auto& curve : outline.curves)
        for (size_t i = 0; i < curve.size(); i += 2)
        {
            if (curve[i] < left) left = curve[i];
            else if (curve[i] > right) right = curve[i];
            if (curve[i + 1] < top) top = curve[i + 1];
            else if (curve[i + 1] > bottom) bottom = curve[i + 1];
        }
    outline.bounds = { left, top, right - left, bottom - top };
    return outline;
}

const std::vector<PathFlattener::Line>& PathFlattener::flatten (const EllipseOutline& outline, const juce::AffineTransform& transform)
{
    lines.clear();
    const bool identity = transform.isIdentity();
    // Transformed once and kept, so the outline closes on exactly the point it started from.
    float x = outline.startX, y = outline.startY;
    if (! identity)
        transform.transformPoint (x, y);
    currentX = x;
    currentY = y;

    for (const auto& c : outline.curves)
    {
        Curve curve { c[0], c[1], c[2], c[3], c[4], c[5], true };
        if (! identity)
            transform.transformPoints (curve.x2, curve.y2, curve.x3, curve.y3, curve.x4, curve.y4);
        addCurve (curve);
    }
    closeTo (x, y);
    return lines;
}

// A line back to the start only where the path is not there already.
void PathFlattener::closeTo (float x, float y)
{
    if (separate (currentX, x) || separate (currentY, y))
        lineTo (x, y);
}

void PathFlattener::lineTo (float x, float y)
{
    // Each line runs from the current point, which then moves to its end, so consecutive lines
    // join.
    lines.push_back ({ currentX, currentY, x, y });
    currentX = x;
    currentY = y;
}

// Halves each curve until flat enough, first halves first, as the iterator's
// own stack does.
void PathFlattener::addCurve (const Curve& curve)
{
    split (curve);
    while (! pending.empty())
    {
        // Copied before pop_back, since split may push onto pending and a reference into it would
        // not survive.
        const auto next = pending.back();
        pending.pop_back();
        split (next);
    }
}

void PathFlattener::split (const Curve& curve)
{
    if (curve.cubic)
        splitCubic (curve);
    else
        splitQuadratic (curve);
}

void PathFlattener::splitQuadratic (const Curve& c)
{
    const float x1 = currentX, y1 = currentY;
    // Halving at the curve's midpoint: start (0, 0), control (2, 2), end (4, 0) give m1 (1, 1), m2
    // (3, 1), and m3 (2, 1), which is 1 away from the control.
    const float m1x = (x1 + c.x2) * half, m1y = (y1 + c.y2) * half;
    const float m2x = (c.x2 + c.x3) * half, m2y = (c.y2 + c.y3) * half;
    const float m3x = (m1x + m2x) * half, m3y = (m1y + m2y) * half;

    if (strays (m3x - c.x2, m3y - c.y2)
        && (differsFromBoth (m3x, m1x, m2x) || differsFromBoth (m3y, m1y, m2y)))
    {
        // The second half is pushed first, so the first half pops next and ends at m3, where the
        // second half must begin.
        pending.push_back ({ m2x, m2y, c.x3, c.y3, 0.0f, 0.0f, false });
        pending.push_back ({ m1x, m1y, m3x, m3y, 0.0f, 0.0f, false });
        return;
    }
    // Flat enough, or too small to split: two lines through the midpoint.
    lineTo (m3x, m3y);
    lineTo (c.x3, c.y3);
}

void PathFlattener::splitCubic (const Curve& c)
{
    const float x1 = currentX, y1 = currentY;
    const float m1x = (x1 + c.x2) * half, m1y = (y1 + c.y2) * half;
    const float m2x = (c.x3 + c.x2) * half, m2y = (c.y3 + c.y2) * half;
    const float m3x = (c.x3 + c.x4) * half, m3y = (c.y3 + c.y4) * half;
    // The second level of halving. The point midway between m4 and m5 is the curve's own midpoint,
    // and flatness compares m4 and m5 with the two control points.
    const float m4x = (m1x + m2x) * half, m4y = (m1y + m2y) * half;
    const float m5x = (m3x + m2x) * half, m5y = (m3y + m2y) * half;

    if ((strays (m4x - c.x2, m4y - c.y2) || strays (m5x - c.x3, m5y - c.y3))
        && (differsFromBoth (m4x, m1x, m2x) || differsFromBoth (m4y, m1y, m2y)
            || differsFromBoth (m5x, m3x, m2x) || differsFromBoth (m5y, m3y, m2y)))
    {
        const float middleX = (m4x + m5x) * half, middleY = (m4y + m5y) * half;
        // The first half ends at the curve's midpoint, which the second half then starts from as
        // the current point.
        pending.push_back ({ m5x, m5y, m3x, m3y, c.x4, c.y4, true });
        pending.push_back ({ m1x, m1y, m4x, m4y, middleX, middleY, true });
        return;
    }
    // The lines pass through m4 and m5, not through the curve's midpoint.
    lineTo (m4x, m4y);
    lineTo (m5x, m5y);
    lineTo (c.x4, c.y4);
}
