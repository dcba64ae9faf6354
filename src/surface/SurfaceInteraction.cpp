// Mouse handling: every control is a painted region, hit-tested against the
// rectangles the last paint published, in a fixed order.

#include "surface/KelvUI.h"

#include <cmath>

namespace
{
constexpr int normalTop = 99, dangerTop = 149;
constexpr float fanDragPixels = 170.0f;
constexpr float fineDragFactor = 0.25f;
constexpr float changeThreshold = 0.005f;
constexpr float sparkMargin = 4.0f;
constexpr float readoutZoneHeight = 12.0f;
constexpr double ductLowHz = 300.0, ductHighHz = 1500.0;

bool hits (juce::Rectangle<float> r, juce::Point<float> p)
{
    return ! r.isEmpty() && r.contains (p);
}

// x within the fader, y in its bottom 12 pixels but above the last one.
bool inReadoutZone (juce::Rectangle<float> fader, juce::Point<float> p)
{
    return fader.getWidth() > 0.0f && p.x >= fader.getX() && p.x < fader.getRight()
           && p.y >= fader.getBottom() - readoutZoneHeight && p.y < fader.getBottom() - 1.0f;
}

// A fader's value at a height within its rectangle: 1 at the top, 0 at the bottom.
float faderValueAt (juce::Point<float> p, juce::Rectangle<float> fader)
{
    return juce::jlimit (0.0f, 1.0f, 1.0f - (p.y - fader.getY()) / fader.getHeight());
}

int ductHertz (float shape)
{
    return juce::roundToInt (ductHighHz * std::pow (0.2, (double) shape));
}
} // namespace

void KelvUI::mouseDown (const juce::MouseEvent& e)
{
    fanDragArmed = false;
    const auto p = e.position - computeShakeOffset();

    if (pressTitle (p) || pressTheme (p) || pressSpark (p))
        return;

    if (hits (panelButtonRect, p))
    {
        panelOpen = ! panelOpen;
        if (onPanelToggle)
            onPanelToggle();
        repaint();
        return;
    }

    if (panelOpen && pressPanelRegions (p))
        return;

    // The size selector sits in the frame and is tested where the mouse really is.
    if (hits (sizeRect, e.position))
    {
        if (onSizeChange)
            onSizeChange (sizeIndex == 0 ? 1 : 0);
        return;
    }

    if (pressModeButton (p) || pressFaders (p))
        return;

    if (! panelOpen)
    {
        dragStartPos = p;
        dragStartSpeed = speed;
        fanDragArmed = fanRect.contains (p);
    }
}

bool KelvUI::pressTitle (juce::Point<float> p)
{
    if (! titleHitRect.contains (p))
        return false;

    if (dangerMode)
    {
        leaveDangerAtTopSpeed();
        repaint();
    }
    else if (mode == 2 && speed == normalTop)
    {
        dangerMode = true;
        repaint();
    }
    return true;
}

bool KelvUI::pressTheme (juce::Point<float> p)
{
    for (int i = 0; i < (int) themeRects.size(); ++i)
    {
        if (themeRects[(size_t) i].contains (p))
        {
            if (mode != 3 && onThemeChange)
                onThemeChange (i);
            return true;
        }
    }
    return false;
}

bool KelvUI::pressSpark (juce::Point<float> p)
{
    // An empty lamp is never hit, although growing it would give it an area.
    if (! enabled || sparkRect.isEmpty() || ! sparkRect.expanded (sparkMargin).contains (p))
        return false;

    if (mode == 3)
    {
        if (onModeChange)
            onModeChange (modeBeforeSpark);
        return true;
    }

    if (dangerMode)
        leaveDangerAtTopSpeed();
    if (onModeChange)
        onModeChange (3);
    return true;
}

void KelvUI::leaveDangerAtTopSpeed()
{
    dangerMode = false;
    speed = normalTop;
    if (onSpeedChange)
        onSpeedChange (normalTop);
}

bool KelvUI::pressPanelRegions (juce::Point<float> p)
{
    if (hits (stripRect, p))
    {
        stripDragActive = true;
        setSpeedFromStrip (p.x);
        return true;
    }
    if (hits (tooltipsRect, p))
    {
        toggleTooltipsOption();
        return true;
    }
    if (hits (presetRect, p))
    {
        showPresetMenu();
        return true;
    }
    if (hits (aboutRect, p))
    {
        if (onAbout)
            onAbout();
        return true;
    }
    return false;
}

bool KelvUI::pressModeButton (juce::Point<float> p)
{
    const int index = findModeButton (p);
    if (index < 0)
        return false;
    if (onModeChange)
        onModeChange (index);
    return true;
}

// The button under the press, else the nearest one when the press is in the
// row (a tie keeps the left button), else -1.
int KelvUI::findModeButton (juce::Point<float> p) const
{
    for (int i = 0; i < 3; ++i)
        if (modeRects[(size_t) i].contains (p))
            return i;

    const auto low = modeRects[0], high = modeRects[2];
    auto row = high.isEmpty() ? low : (low.isEmpty() ? high : low.getUnion (high));
    row = { row.getX() - 4.0f, row.getY() - 2.0f, std::max (row.getWidth() + 8.0f, 0.0f),
            std::max (row.getHeight() + 4.0f, 0.0f) };
    if (! row.contains (p))
        return -1;

    int best = -1;
    float bestDistance = 1.0e9f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = p.getDistanceFrom (modeRects[(size_t) i].getCentre());
        if (d < bestDistance)
        {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

bool KelvUI::pressFaders (juce::Point<float> p)
{
    if (powerLampRect.contains (p))
    {
        vent = vent >= 0.5f ? 0.0f : 1.0f;
        if (onVentChange)
            onVentChange (vent);
        repaint();
        return true;
    }
    if (ventRect.contains (p))
    {
        ventDragActive = true;
        ventDragRect = ventRect;
        ventDragRelative = false;
        setVentFromPosition (p, ventRect);
        return true;
    }
    if (hits (louvreRect, p))
    {
        ventDragActive = true;
        ventDragRect = louvreRect;
        ventDragRelative = true;
        ventDragStartValue = vent;
        ventDragStartY = p.y;
        return true;
    }
    if (ductRect.contains (p))
    {
        shapeDragActive = true;
        setShapeFromPosition (p);
        return true;
    }
    return false;
}

void KelvUI::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.position - computeShakeOffset();

    if (ventDragActive)
    {
        if (ventDragRect.isEmpty())
            return;
        if (ventDragRelative)
            moveFader (vent, juce::jlimit (0.0f, 1.0f, ventDragStartValue + (ventDragStartY - p.y) / ventDragRect.getHeight()),
                       onVentChange);
        else
            setVentFromPosition (p, ventDragRect);
    }
    else if (shapeDragActive)
        setShapeFromPosition (p);
    else if (stripDragActive)
    {
        if (stripRect.isEmpty())
            stripDragActive = false;
        else
            setSpeedFromStrip (p.x);
    }
    else if (fanDragArmed && ! panelOpen)
        dragFan (p, e.mods.isShiftDown());
}

void KelvUI::mouseUp (const juce::MouseEvent&)
{
    ventDragActive = false;
    shapeDragActive = false;
    stripDragActive = false;
}

// Relative to the press: the speed follows the whole movement since then.
void KelvUI::dragFan (juce::Point<float> p, bool fine)
{
    const int lo = dangerMode ? normalTop : 0;
    const int hi = dangerMode ? dangerTop : normalTop;
    float delta = (dragStartPos.y - p.y) / fanDragPixels * (float) hi;
    if (fine)
        delta *= fineDragFactor;

    const int newSpeed = juce::jlimit (lo, hi, dragStartSpeed + juce::roundToInt (delta));
    if (newSpeed != speed)
    {
        speed = newSpeed;
        if (onSpeedChange)
            onSpeedChange (newSpeed);
        repaint();
    }
}

void KelvUI::setVentFromPosition (juce::Point<float> p, juce::Rectangle<float> rect)
{
    if (rect.isEmpty())
        rect = ventRect;
    if (rect.isEmpty())
        return;

    moveFader (vent, faderValueAt (p, rect), onVentChange);
}

void KelvUI::setShapeFromPosition (juce::Point<float> p)
{
    if (! ductRect.isEmpty())
        moveFader (shape, faderValueAt (p, ductRect), onShapeChange);
}

void KelvUI::moveFader (float& field, float value, const std::function<void (float)>& report)
{
    if (std::abs (value - field) > changeThreshold)
    {
        field = value;
        if (report)
            report (value);
        repaint();
    }
}

void KelvUI::setSpeedFromStrip (float x)
{
    const float t = juce::jlimit (0.0f, 1.0f, (x - stripRect.getX()) / stripRect.getWidth());
    const int lo = dangerMode ? normalTop : 0;
    const int hi = dangerMode ? dangerTop : normalTop;
    const int newSpeed = juce::roundToInt ((float) (hi - lo) * t) + lo;
    if (newSpeed != speed)
    {
        speed = newSpeed;
        if (onSpeedChange)
            onSpeedChange (newSpeed);
        repaint();
    }
}

void KelvUI::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto p = e.position - computeShakeOffset();
    if (inReadoutZone (ventRect, p))
        openValueEntry (ValueEntryTarget::vent, ventRect, juce::roundToInt (vent * 100.0f));
    else if (inReadoutZone (ductRect, p))
        openValueEntry (ValueEntryTarget::duct, ductRect, ductHertz (shape));
}

void KelvUI::openValueEntry (ValueEntryTarget target, juce::Rectangle<float> fader, int value)
{
    valueEntryTarget = target;
    valueEntry.setText (juce::String (value), true);
    valueEntry.setBounds (juce::roundToInt (fader.getX() - 2.0f), juce::roundToInt (fader.getBottom() - 14.0f),
                          juce::roundToInt (std::max (fader.getWidth() + 4.0f, 0.0f)), 15);
    valueEntry.setVisible (true);
    valueEntry.toFront (true);
    valueEntry.selectAll();
    valueEntry.grabKeyboardFocus();
    repaint();
}

void KelvUI::textEditorReturnKeyPressed (juce::TextEditor&) { commitValueEntry(); }
void KelvUI::textEditorFocusLost (juce::TextEditor&) { commitValueEntry(); }
void KelvUI::textEditorEscapeKeyPressed (juce::TextEditor&) { cancelValueEntry(); }

void KelvUI::commitValueEntry()
{
    if (valueEntryTarget == ValueEntryTarget::none)
        return;

    const auto text = valueEntry.getText().trim();
    if (text.isNotEmpty())
    {
        const int n = text.getIntValue();
        if (valueEntryTarget == ValueEntryTarget::vent)
        {
            vent = (float) juce::jlimit (0, 100, n) / 100.0f;
            if (onVentChange)
                onVentChange (vent);
        }
        else
        {
            const double hz = juce::jlimit (ductLowHz, ductHighHz, (double) n);
            // Adding zero turns the -0 that 1500 Hz gives into +0.
            shape = juce::jlimit (0.0f, 1.0f, (float) (std::log (hz / ductHighHz) / std::log (0.2))) + 0.0f;
            if (onShapeChange)
                onShapeChange (shape);
        }
    }
    cancelValueEntry();
}

void KelvUI::cancelValueEntry()
{
    valueEntryTarget = ValueEntryTarget::none;
    valueEntry.setVisible (false);
    repaint();
}
