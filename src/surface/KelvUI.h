#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/AirRules.h"

#include "editor/KelvPopupLookAndFeel.h"
#include "editor/PresetRecord.h"
#include "panel/CurveMapping.h"
#include "surface/FillScratch.h"
#include "surface/HoverTarget.h"
#include "surface/StillLayer.h"
#include "surface/StrokeCache.h"
#include "unit/UnitLayout.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

// One particle of the air plume: position 0..1, size, speed and phase (radians).
struct Particle
{
    float x = 0.0f, y = 0.0f, size = 0.0f, speed = 0.0f, phase = 0.0f;
};

enum class ValueEntryTarget { none, vent, duct };

struct StandardPalette;

// Where the surface takes time and randomness from. The defaults are the real
// millisecond counter, a time-seeded particle set and a running 60 Hz timer;
// tests pass fixed ones so hover timing, particles and the animation phase
// are reproducible (with the timer off, the phase moves only on timerCallback).
struct SurfaceSources
{
    std::function<juce::uint32()> millisecondCounter;
    std::optional<juce::int64> particleSeed;
    bool runAnimationTimer = true;
    // Pictures of our own are drawn with the faster fills (the same pixels);
    // off, they take the stock renderer, for comparing the two.
    bool fastFills = true;
};

// The control surface that fills the editor: a painted air-conditioning unit in
// a frame. It mirrors the parameters (written by the editor), keeps its own view
// state, publishes the rectangles of its clickable regions on every paint and
// reports every change through the callbacks below; it never sees the processor.
class KelvUI : public juce::Component,
               public juce::Timer,
               public juce::TextEditor::Listener
{
public:
    static constexpr int numParticles = 46;

    KelvUI();
    explicit KelvUI (SurfaceSources sources);
    ~KelvUI() override;

    // While nothing but the sparks and plume moves, the rest of the picture is
    // drawn once and then copied; otherwise every layer is drawn afresh.
    void paint (juce::Graphics&) override;
    void lookAndFeelChanged() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // The typed-value entry for VENT (percent) and DUCT (Hz).
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    void commitValueEntry();
    void cancelValueEntry();

    // One 60 Hz tick: advances the animation, runs the tooltip timing, and
    // repaints when the picture moves with the animation or the tooltip
    // came or went. Every other change repaints where it is made.
    void timerCallback() override;

    // Displacement of the whole drawing, growing with speed, vent and danger.
    juce::Point<float> computeShakeOffset() const;
    float shakeAmplitude() const;

    // Whether any pixel depends on the animation phase in this state: the
    // shake, the plume, the sparks, the pulsing readout or danger body.
    bool pictureMovesWithPhase() const;

    // The region the last tick asked to repaint (the whole window, or only
    // where the plume and sparks were and are).
    juce::Rectangle<int> getLastTickRegion() const noexcept { return lastTickRegion; }

    // The control under a (shaken) mouse position, in tooltip priority order.
    HoverTarget findHoverTarget (juce::Point<float> position) const;

    // The panel's tooltips option was pressed: flips the switch and reports it.
    void toggleTooltipsOption();

    // Draws the unit (or only its still or moving layers) into its rectangle
    // and publishes the unit's regions.
    void drawUnit (juce::Graphics&, juce::Rectangle<float> unit, float dangerAmount, float speedFraction,
                   UnitLayers = UnitLayers::everything);

    // The unit's looks (src/unit/); each draws the unit's layers in the layout
    // drawUnit made for it and publishes the regions only it places.
    void drawStandardLook (juce::Graphics&, juce::Rectangle<float> unit, const UnitLayout&,
                           float dangerAmount, float speedFraction, UnitLayers);
    void drawOffLook (juce::Graphics&, juce::Rectangle<float> unit, const UnitLayout&, UnitLayers);
    void drawDangerLook (juce::Graphics&, juce::Rectangle<float> unit, const UnitLayout&,
                         float dangerAmount, float speedFraction, UnitLayers);
    void drawRetroLook (juce::Graphics&, juce::Rectangle<float> unit, const UnitLayout&,
                        float dangerAmount, float speedFraction, UnitLayers);
    void drawSparkLook (juce::Graphics&, juce::Rectangle<float> unit, const UnitLayout&, float speedFraction, UnitLayers);

    // The still unit as the Light, Dark and SPARK looks draw it, in a palette,
    // with the readout's colour and its halo.
    struct StandardReadout
    {
        juce::Colour colour;
        bool glows;
        float glowAlpha;
    };
    void drawStandardUnit (juce::Graphics&, juce::Rectangle<float> unit, const UnitLayout&,
                           const StandardPalette&, StandardReadout);

    // The lamps and faders, drawn alike in every lit look; publishes the louvre area.
    void drawLampsAndFaders (juce::Graphics&, const UnitLayout&);

    // Lamps and the seven-segment readout (src/unit/).
    void drawPowerLamp (juce::Graphics&, juce::Rectangle<float> cell, bool isOn, float ventValue);
    void drawSparkLamp (juce::Graphics&, juce::Rectangle<float> cell, bool isSpark);
    void drawSpeedReadout (juce::Graphics&, juce::Rectangle<float> area, int value, juce::Colour lit);
    void drawSegmentDigit (juce::Graphics&, juce::Rectangle<float> box, int digit, juce::Colour lit, juce::Colour unlit);

    // Louvres, the retro grille and the air plume (src/unit/).
    void drawLouvres (juce::Graphics&, juce::Rectangle<float> middle);
    void drawRetroGrille (juce::Graphics&, juce::Rectangle<float> middle);
    void drawAirPlume (juce::Graphics&, juce::Rectangle<float> middle, float intensity, float danger);
    // Where the puffs of this frame lie (empty when none shows).
    juce::Rectangle<float> plumeBounds (juce::Rectangle<float> middle, float intensity, float danger) const;
    // Calls puff (rectangle, colour) for every puff of this frame, in drawing order.
    void visitPlume (juce::Rectangle<float> middle, float intensity, float danger,
                     const std::function<void (juce::Rectangle<float>, juce::Colour)>& puff) const;

    // Faders, the fold-out panel and its response curve (src/panel/).
    void drawDuctFader (juce::Graphics&, juce::Rectangle<float> strip);
    void drawVentFader (juce::Graphics&, juce::Rectangle<float> strip);
    void drawFader (juce::Graphics&, juce::Rectangle<float> strip, float value, juce::Colour colour,
                    const juce::String& label, juce::Rectangle<float>& region, const juce::String& readout);
    void drawPanel (juce::Graphics&, juce::Rectangle<float> area);
    void drawPanelColumn (juce::Graphics&, juce::Rectangle<float> column, juce::Colour accent);
    void drawResponseCurve (juce::Graphics&, juce::Rectangle<float> area, juce::Colour accent);

    // The name in the panel's preset box.
    juce::String presetBoxText() const;

    // The response the panel's curve shows for the mirrored settings: asked of
    // getResponse when the settings change, kept between frames otherwise.
    void evaluateResponse (CurveValues& magnitudes) const;
    // What getResponse answers for the same settings has changed (the
    // engine's sample rate, say): the next frame asks again.
    void responseSourceChanged() noexcept { ++responseSource; }

    // The picture of the still layer, kept between frames.
    const StillLayerCache& getStillLayer() const noexcept { return stillLayer; }
    // Memory held by the kept still layer and the picture frames are put together in.
    size_t pictureBytesHeld() const noexcept;

    // Opens the preset menu below the preset box (src/surface/PresetMenu.cpp).
    void showPresetMenu();

    //==============================================================================
    // Mirror of the parameters.
    int speed = 0;
    int mode = 0;
    bool darkTheme = false;
    bool retroTheme = false;
    float vent = 0.0f;
    float shape = 0.0f;
    bool enabled = false;
    int modeBeforeSpark = 0;

    // View state.
    bool dangerMode = false;
    bool panelOpen = false;
    bool tooltipsEnabled = false;
    int sizeIndex = 0;
    float animPhase = 0.0f;
    std::array<Particle, numParticles> particles;

    // Hover and tooltip.
    HoverTarget hoverTarget = HoverTarget::none;
    juce::uint32 hoverStartMs = 0;
    bool tooltipVisible = false;
    juce::Point<float> lastMousePos;
    juce::String tooltipText;

    // Drags.
    bool fanDragArmed = false;
    bool ventDragActive = false;
    bool shapeDragActive = false;
    bool stripDragActive = false;
    juce::Point<float> dragStartPos;
    int dragStartSpeed = 0;
    juce::Rectangle<float> ventDragRect;
    bool ventDragRelative = false;
    float ventDragStartValue = 0.0f;
    float ventDragStartY = 0.0f;

    // Typed values.
    juce::TextEditor valueEntry;
    ValueEntryTarget valueEntryTarget = ValueEntryTarget::none;

    // Presets, as the editor lists them: built-in first, then the user's.
    std::vector<PresetRecord> presetList;
    int factoryPresetCount = 0;
    int selectedPreset = -1;
    KelvPopupLookAndFeel popupLookAndFeel;

    // Regions, in unshaken surface coordinates, rewritten by every paint.
    juce::Rectangle<float> titleHitRect, unitRect, sizeRect;
    std::array<juce::Rectangle<float>, 3> themeRects;
    juce::Rectangle<float> fanRect, panelButtonRect, powerLampRect, louvreRect, sparkRect;
    std::array<juce::Rectangle<float>, 3> modeRects;
    juce::Rectangle<float> ventRect, ductRect;
    juce::Rectangle<float> curveRect, stripRect, presetRect, tooltipsRect, aboutRect;

    // Callbacks installed by the editor; an empty one is skipped.
    std::function<void (int)> onSpeedChange;
    std::function<void (int)> onThemeChange;
    std::function<void()> onPanelToggle;
    std::function<void (int)> onModeChange;
    std::function<void (float)> onVentChange;
    std::function<void (float)> onShapeChange;
    std::function<void (int)> onPresetLoad;
    std::function<void()> onPresetSave;
    std::function<void (int)> onPresetDelete;
    std::function<void (const double*, double*, int, int, int, float)> getResponse;
    std::function<float()> getVent;
    std::function<void()> onAbout;
    std::function<void (int)> onSizeChange;
    std::function<void (bool)> onTooltipsChange;

private:
    // The last answer of getResponse and what it was asked for.
    struct ResponseQuestion
    {
        bool asked = false; // false: there was no getResponse to ask
        int speed = 0, mode = 0;
        float shape = 0.0f;
        juce::uint32 source = 0;

        bool operator== (const ResponseQuestion& o) const noexcept
        {
            return asked == o.asked && speed == o.speed && mode == o.mode && juce::exactlyEqual (shape, o.shape)
                && source == o.source;
        }
    };
    struct KeptResponse
    {
        bool valid = false;
        ResponseQuestion question;
        CurveValues magnitudes {};
    };
    mutable KeptResponse keptResponse;
    juce::uint32 responseSource = 0;

    juce::uint32 millisecondsNow() const;
    void setupValueEntry();
    void makeParticles (juce::int64 seed);
    void updateHover (juce::Point<float> position);
    void updateTooltipTiming();
    void hideTooltip();

    // Press handling by region, in hit-test order; each returns true when it acted.
    bool pressTitle (juce::Point<float>);
    bool pressTheme (juce::Point<float>);
    bool pressSpark (juce::Point<float>);
    bool pressPanelRegions (juce::Point<float>);
    bool pressModeButton (juce::Point<float>);
    bool pressFaders (juce::Point<float>);
    void leaveDangerAtTopSpeed();
    void dragFan (juce::Point<float>, bool fine);
    void setVentFromPosition (juce::Point<float>, juce::Rectangle<float> rect);
    void setShapeFromPosition (juce::Point<float>);
    // Takes a dragged fader value only when it moved by more than the change threshold.
    void moveFader (float& field, float value, const std::function<void (float)>& report);
    void setSpeedFromStrip (float x);
    void openValueEntry (ValueEntryTarget, juce::Rectangle<float> fader, int value);

    // The frame and the unit's given layers, shaken by the offset.
    void paintLayers (juce::Graphics&, juce::Point<float> shake, UnitLayers);
    // Whether this state's frames copy the kept still layer.
    bool keepsStillLayer() const;
    StillLayerKey makeStillLayerKey (float scale) const;

    void drawTitle (juce::Graphics&, juce::Rectangle<float> titleRow);
    void drawThemeSelector (juce::Graphics&, juce::Rectangle<float> titleRow);
    void drawSizeSelector (juce::Graphics&);
    void drawTooltip (juce::Graphics&);

    // The part of the window a tick changes while the still layer is kept:
    // last frame's puffs and sparks and this frame's; nothing when every
    // pixel may change (shake, pulses, danger look).
    std::optional<juce::Rectangle<int>> regionMovingThisTick() const;

    std::function<juce::uint32()> clock;
    StillLayerCache stillLayer;
    // Where each frame is put together.
    juce::Image framePicture;
    StrokeCache strokeCache;
    FillScratch fillScratch;
    bool fastFills = true;
    // A context for drawing into a picture of our own.
    std::unique_ptr<juce::LowLevelGraphicsContext> contextFor (const juce::Image&);

    // What the last paint drew that moves with the phase: the plume's
    // arguments and its puffs' extent, and the sparks' reach.
    struct MovingLayerRecord
    {
        juce::Rectangle<float> middle;
        float intensity = 0.0f, danger = 0.0f;
        juce::Rectangle<float> puffs, sparks;
    };
    MovingLayerRecord movingDrawn;
    juce::Rectangle<int> lastTickRegion;
    int lookAndFeelGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelvUI)
};
