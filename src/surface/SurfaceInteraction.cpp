// Mouse handling: every control is a painted region, hit-tested against the
// rectangles the last paint published, in a fixed order.

#include "surface/Gestures.h"
#include "surface/HitTest.h"
#include "surface/KelvUI.h"

#include <cmath>

namespace
{
using kelvaro::rules::maxOrdinarySpeed;
// A fader takes a new value only when it moves by more than this, half a percent of its 0 to 1
// range, so tiny movements neither call back nor repaint.
constexpr float changeThreshold = 0.005f;
// The spark lamp is hit this many pixels beyond its drawn rectangle on every side.
constexpr float sparkMargin = 4.0f;
} // namespace

// Offers the press to each region in a fixed order and stops at the first that takes it: title,
// themes, spark lamp, panel button, panel regions (panel open only), size selector, mode buttons,
// faders, and last the fan drag. Where rectangles overlap, the earlier region wins.
void KelvUI::mouseDown (const juce::MouseEvent& e)
{
    // Cleared on every press, so only a press that falls through to the end arms a fan drag.
    fanDragArmed = false;
    // Controls are drawn shifted by the shake, so the mouse is moved back by the same offset to
    // meet the rectangles where paint published them.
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

    // With the panel closed, a press that no control took records where a speed drag starts; it
    // arms the drag only if it lands on the fan.
    if (! panelOpen)
    {
        dragStartPos = p;
        dragStartSpeed = speed;
        fanDragArmed = fanRect.contains (p);
    }
}

// A press on the title always counts as taken. It leaves danger mode at top ordinary speed, enters
// it only from high mode at top ordinary speed, and otherwise changes nothing.
bool KelvUI::pressTitle (juce::Point<float> p)
{
    if (! titleHitRect.contains (p))
        return false;

    if (dangerMode)
    {
        leaveDangerAtTopSpeed();
        repaint();
    }
    else if (mode == kelvaro::rules::high && speed == maxOrdinarySpeed)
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
            if (mode != kelvaro::rules::spark && onThemeChange)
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

    // In spark mode a press asks for the mode held before spark; otherwise danger mode is left
    // first and spark mode is asked for. The mode field itself only changes through onModeChange.
    if (mode == kelvaro::rules::spark)
    {
        if (onModeChange)
            onModeChange (modeBeforeSpark);
        return true;
    }

    if (dangerMode)
        leaveDangerAtTopSpeed();
    if (onModeChange)
        onModeChange (kelvaro::rules::spark);
    return true;
}

// Sets speed here as well as reporting it, so the surface shows top ordinary speed at once.
void KelvUI::leaveDangerAtTopSpeed()
{
    dangerMode = false;
    speed = maxOrdinarySpeed;
    if (onSpeedChange)
        onSpeedChange (maxOrdinarySpeed);
}

bool KelvUI::pressPanelRegions (juce::Point<float> p)
{
    if (hits (stripRect, p))
    {
        // The press sets the speed at once and starts a drag that mouseDrag keeps following along
        // the strip.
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
    const int index = gestures::modeButtonAt (p, modeRects);
    // A negative index means no mode button is under p; otherwise the button's index is passed on
    // as the mode.
    if (index < 0)
        return false;
    if (onModeChange)
        onModeChange (index);
    return true;
}

bool KelvUI::pressFaders (juce::Point<float> p)
{
    if (powerLampRect.contains (p))
    {
        // Toggles between off and full: 0.5 or more goes to 0, anything lower to 1, so 0.3 becomes
        // 1.0.
        vent = vent >= 0.5f ? 0.0f : 1.0f;
        if (onVentChange)
            onVentChange (vent);
        repaint();
        return true;
    }
    if (ventRect.contains (p))
    {
        ventDragActive = true;
        // The rectangle is kept from the press, and mouseDrag maps against it rather than against
        // whatever paint publishes later.
        ventDragRect = ventRect;
        ventDragRelative = false;
        setVentFromPosition (p, ventRect);
        return true;
    }
    if (hits (louvreRect, p))
    {
        ventDragActive = true;
        ventDragRect = louvreRect;
        // Unlike the fader itself, the louvre moves vent relative to the press: the starting value
        // and height are kept and the drag adds to them.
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

// Only one drag is followed at a time, tried in the order vent, shape, strip, fan.
void KelvUI::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.position - computeShakeOffset();

    if (ventDragActive)
    {
        if (ventDragRect.isEmpty())
            return;
        if (ventDragRelative)
            moveFader (vent, gestures::relativeFaderValue (ventDragStartValue, ventDragStartY, p.y, ventDragRect.getHeight()),
                       onVentChange);
        else
            setVentFromPosition (p, ventDragRect);
    }
    else if (shapeDragActive)
        setShapeFromPosition (p);
    else if (stripDragActive)
    {
        // An empty strip ends the drag for good instead of being mapped against.
        if (stripRect.isEmpty())
            stripDragActive = false;
        else
            setSpeedFromStrip (p.x);
    }
    else if (fanDragArmed && ! panelOpen)
        dragFan (p, e.mods.isShiftDown());
}

// fanDragArmed is left set here; the next mouseDown clears it.
void KelvUI::mouseUp (const juce::MouseEvent&)
{
    ventDragActive = false;
    shapeDragActive = false;
    stripDragActive = false;
}

// Relative to the press: the speed follows the whole movement since then.
void KelvUI::dragFan (juce::Point<float> p, bool fine)
{
    const int newSpeed = gestures::fanDragSpeed (dragStartSpeed, dragStartPos.y, p.y, fine, dangerMode);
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
    // Falls back to the current fader rectangle when the kept one is empty, and does nothing when
    // both are.
    if (rect.isEmpty())
        rect = ventRect;
    if (rect.isEmpty())
        return;

    moveFader (vent, gestures::faderValueAt (p, rect), onVentChange);
}

void KelvUI::setShapeFromPosition (juce::Point<float> p)
{
    if (! ductRect.isEmpty())
        moveFader (shape, gestures::faderValueAt (p, ductRect), onShapeChange);
}

void KelvUI::moveFader (float& field, float value, const std::function<void (float)>& report)
{
    // For example, with the field at 0.500 a value of 0.504 is ignored, while 0.506 is stored,
    // reported and repainted.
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
    const int newSpeed = gestures::stripSpeed (x, stripRect, dangerMode);
    if (newSpeed != speed)
    {
        speed = newSpeed;
        if (onSpeedChange)
            onSpeedChange (newSpeed);
        repaint();
    }
}

// Opens typed entry only over a fader's readout zone: the vent as a whole percent (0.456 shows
// 46), the duct as its hertz value.
void KelvUI::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto p = e.position - computeShakeOffset();
    if (gestures::inReadoutZone (ventRect, p))
        openValueEntry (ValueEntryTarget::vent, ventRect, juce::roundToInt (vent * 100.0f));
    else if (gestures::inReadoutZone (ductRect, p))
        openValueEntry (ValueEntryTarget::duct, ductRect, gestures::ductHertz (shape));
}

void KelvUI::openValueEntry (ValueEntryTarget target, juce::Rectangle<float> fader, int value)
{
    valueEntryTarget = target;
    valueEntry.setText (juce::String (value), true);
    // The editor sits over the bottom 14 pixels of the fader, two pixels wider on each side; its
    // width never goes below zero.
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
    // Return commits and hides the editor, which can then lose focus and commit again; the target
    // being none makes that second call do nothing.
    if (valueEntryTarget == ValueEntryTarget::none)
        return;

    const auto text = valueEntry.getText().trim();
    // Empty text leaves the value alone. Unlike moveFader, a typed value is always stored and
    // reported, even when unchanged.
    if (text.isNotEmpty())
    {
        const int n = text.getIntValue();
        if (valueEntryTarget == ValueEntryTarget::vent)
        {
            vent = gestures::ventFromTypedPercent (n);
            if (onVentChange)
                onVentChange (vent);
        }
        else
        {
            shape = gestures::shapeFromTypedHertz (n);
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
