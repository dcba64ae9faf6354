// The frame around the unit: background, title, theme words and size selector.

#include "surface/FastFills.h"
#include "surface/FrameLayout.h"
#include "surface/KelvUI.h"
#include "surface/SurfaceLook.h"
#include "surface/TextWidths.h"
#include "unit/AirPlume.h"
#include "unit/Readout.h"

#include <iterator>

namespace
{
struct FrameColours
{
    juce::uint32 background;
    juce::uint32 title;
    float titleAlpha;
    juce::uint32 themeWords; // unused in the danger look: the words are not drawn
    float themeAlphaFactor;
};

// Indexed by SurfaceLook: danger, spark, retro, dark, light.
constexpr FrameColours frameColours[] = {
    { .background = 0xff0a0000, .title = 0xffff2020, .titleAlpha = 0.7f, .themeWords = 0x00000000, .themeAlphaFactor = 0.0f },
    { .background = 0xff0e0d0b, .title = 0xffffd700, .titleAlpha = 0.5f, .themeWords = 0xffffd700, .themeAlphaFactor = 0.25f },
    { .background = 0xffd8d0c0, .title = 0xff6b5b4a, .titleAlpha = 0.35f, .themeWords = 0xff4a3e2e, .themeAlphaFactor = 1.0f },
    { .background = 0xff080a10, .title = 0xffffffff, .titleAlpha = 0.35f, .themeWords = 0xffffffff, .themeAlphaFactor = 1.0f },
    { .background = 0xffe9edf2, .title = 0xff000000, .titleAlpha = 0.35f, .themeWords = 0xff000000, .themeAlphaFactor = 1.0f },
};
static_assert (std::size (frameColours) == (size_t) SurfaceLook::count);

constexpr juce::uint32 footerRetro = 0xff6b5b4a, footerDark = 0xffffffff, footerLight = 0xff000000;
constexpr float footerAlpha = 0.85f;

constexpr const char* productName = "Kelvaro";
// Indexed by kelvaro::rules::Theme.
constexpr const char* themeWords[] = { "Light", "Dark", "Retro" };
static_assert (std::size (themeWords) == (size_t) kelvaro::rules::numThemes);

juce::FontOptions titleFont() { return juce::FontOptions (13.0f); }
juce::FontOptions themeFont (bool bold) { return juce::FontOptions (11.0f, bold ? juce::Font::bold : juce::Font::plain); }
juce::FontOptions sizeFont() { return juce::FontOptions (9.0f); }

float textWidth (const juce::FontOptions& font, const juce::String& text)
{
    return measuredTextWidth (juce::Font (font), text);
}

const FrameColours& coloursFor (const KelvUI& ui)
{
    return frameColours[(size_t) chooseSurfaceLook (ui.dangerMode, ui.mode, ui.retroTheme, ui.darkTheme)];
}

// The footer ignores danger mode and puts Retro ahead of SPARK.
juce::Colour footerColour (const KelvUI& ui)
{
    if (ui.retroTheme) return juce::Colour (footerRetro);
    if (ui.darkTheme || ui.mode == kelvaro::rules::spark) return juce::Colour (footerDark);
    return juce::Colour (footerLight);
}

juce::String titleText (const KelvUI& ui)
{
    if (ui.dangerMode) return juce::String (productName) + "  [DANGER]";
    if (ui.mode == kelvaro::rules::spark) return juce::String (productName) + "  [SPARK]";
    return productName;
}
} // namespace

void KelvUI::paint (juce::Graphics& g)
{
    // Each frame is put together in a picture of our own, where the faster
    // fills can be used, then put down; only what the window repaints is drawn.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    strokeCache.startFrame();
    auto& picture = windowPicture (framePicture, getWidth(), getHeight(), scale);
    {
        const auto context = contextFor (picture);
        juce::Graphics frame (*context);
        frame.addTransform (juce::AffineTransform::scale (scale));
        frame.reduceClipRegion (g.getClipBounds());

        if (keepsStillLayer())
        {
            const auto key = makeStillLayerKey (scale);
            if (! stillLayer.holds (key))
            {
                const auto stillContext = contextFor (stillLayer.redrawFor (key));
                juce::Graphics still (*stillContext);
                still.addTransform (juce::AffineTransform::scale (key.scale));
                paintLayers (still, {}, UnitLayers::still);
            }
            stillLayer.drawOnto (frame);
            paintLayers (frame, {}, UnitLayers::moving);
        }
        else
        {
            paintLayers (frame, computeShakeOffset(), UnitLayers::everything);
        }
    }
    drawWindowPicture (g, picture, scale);
}

size_t KelvUI::pictureBytesHeld() const noexcept
{
    return stillLayer.bytesHeld() + windowPictureBytes (framePicture);
}

std::unique_ptr<juce::LowLevelGraphicsContext> KelvUI::contextFor (const juce::Image& picture)
{
    if (fastFills)
        return std::make_unique<FastFillRenderer> (picture, &strokeCache, &fillScratch);
    return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (picture);
}

void KelvUI::paintLayers (juce::Graphics& g, juce::Point<float> shake, UnitLayers layers)
{
    const bool still = layers != UnitLayers::moving, moving = layers != UnitLayers::still;
    if (moving)
        movingDrawn = {};
    if (still)
        g.fillAll (juce::Colour (coloursFor (*this).background));

    juce::Graphics::ScopedSaveState shaken (g);
    g.addTransform (juce::AffineTransform::translation (shake.x, shake.y));

    const auto layout = layoutFrame (getLocalBounds().toFloat());
    if (still)
    {
        drawTitle (g, layout.titleRow);
        titleHitRect = titleHitRectFor (layout.titleRow, textWidth (titleFont(), juce::String (productName).substring (0, 1)));

        // In danger mode the words vanish but keep their last regions.
        if (! dangerMode)
            drawThemeSelector (g, layout.titleRow);
    }

    unitRect = layout.unit;
    // The fraction is not clamped: in the danger range it runs past 1.
    drawUnit (g, unitRect, kelvaro::rules::dangerAmount ((float) speed), (float) speed / (float) kelvaro::rules::maxOrdinarySpeed,
              layers);

    if (moving)
    {
        sizeRect = layout.size;
        drawSizeSelector (g);

        if (tooltipsEnabled && tooltipVisible && tooltipText.isNotEmpty())
            drawTooltip (g);
    }
}

// Without a shake, everything outside the sparks and plume stands still
// between changes of state, but for the danger look's pulsing body and the
// readout's digits pulsing at the top of HIGH and blinking in danger mode.
bool KelvUI::keepsStillLayer() const
{
    if (shakeAmplitude() > 0.0f || chooseUnitLook (enabled, dangerMode, retroTheme, mode) == UnitLook::danger)
        return false;
    return panelOpen || ! readoutPulses (dangerMode, mode, speed);
}

bool KelvUI::pictureMovesWithPhase() const
{
    const float intensity = (float) speed / (float) kelvaro::rules::maxOrdinarySpeed * vent;
    const auto look = chooseUnitLook (enabled, dangerMode, retroTheme, mode);
    const bool plume = look != UnitLook::off && plumeShows (intensity);
    const bool sparks = look == UnitLook::spark && sparksShow (speed, vent);
    return ! keepsStillLayer() || plume || sparks;
}

std::optional<juce::Rectangle<int>> KelvUI::regionMovingThisTick() const
{
    if (! keepsStillLayer())
        return std::nullopt;

    // The phase changes nothing but the puffs and sparks, and the state they
    // were last drawn in still holds (any other change repaints everything).
    auto region = movingDrawn.puffs.getUnion (movingDrawn.sparks)
                      .getUnion (plumeBounds (movingDrawn.middle, movingDrawn.intensity, movingDrawn.danger));
    // Each puff and the sparks are drawn confined to 2 px around their rectangles.
    return region.expanded (3.0f).getSmallestIntegerContainer().getIntersection (getLocalBounds());
}

StillLayerKey KelvUI::makeStillLayerKey (float scale) const
{
    constexpr float probeFontHeight = 10.0f; // any size resolves to the same typeface
    StillLayerKey key;
    key.width = getWidth();
    key.height = getHeight();
    key.scale = scale;
    key.lookAndFeel = &getLookAndFeel();
    key.lookAndFeelGeneration = lookAndFeelGeneration;
    key.plainTypeface = juce::Font (juce::FontOptions (probeFontHeight)).getTypefacePtr();
    key.boldTypeface = juce::Font (juce::FontOptions (probeFontHeight, juce::Font::bold)).getTypefacePtr();
    key.speed = speed;
    key.mode = mode;
    key.sizeIndex = sizeIndex;
    key.darkTheme = darkTheme;
    key.retroTheme = retroTheme;
    key.enabled = enabled;
    key.dangerMode = dangerMode;
    key.panelOpen = panelOpen;
    key.tooltipsEnabled = tooltipsEnabled;
    key.vent = vent;
    key.shape = shape;

    if (panelOpen)
    {
        key.hostVent = getVent ? getVent() : vent;
        key.presetShown = presetBoxText();
        key.responseAsked = static_cast<bool> (getResponse);
        key.responseSource = responseSource;
    }
    return key;
}

void KelvUI::lookAndFeelChanged()
{
    // Fonts may come from the new look; the kept picture may no longer match.
    ++lookAndFeelGeneration;
    repaint();
}

void KelvUI::drawTitle (juce::Graphics& g, juce::Rectangle<float> titleRow)
{
    const auto& colours = coloursFor (*this);
    g.setColour (juce::Colour (colours.title).withAlpha (colours.titleAlpha));
    g.setFont (titleFont());
    g.drawText (titleText (*this), titleRow.toNearestInt(), juce::Justification::left, true);
}

void KelvUI::drawThemeSelector (juce::Graphics& g, juce::Rectangle<float> titleRow)
{
    const int selected = retroTheme ? 2 : (darkTheme ? 1 : 0);

    std::array<float, 3> widths {};
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = textWidth (themeFont (false), themeWords[i]);
    themeRects = layoutThemeWords (titleRow, widths);

    const auto& colours = coloursFor (*this);
    for (int i = 0; i < 3; ++i)
    {
        const bool isSelected = i == selected;
        const float alpha = (isSelected ? 0.95f : 0.45f) * colours.themeAlphaFactor;
        g.setColour (juce::Colour (colours.themeWords).withAlpha (alpha));
        g.setFont (themeFont (isSelected));
        g.drawText (themeWords[i], themeRects[(size_t) i].toNearestInt(), juce::Justification::centred, true);
    }
}

void KelvUI::drawSizeSelector (juce::Graphics& g)
{
    g.setColour (footerColour (*this).withAlpha (footerAlpha));
    g.setFont (sizeFont());
    g.drawText (sizeIndex != 0 ? "Large" : "Small", sizeRect.toNearestInt(), juce::Justification::centred, true);
}
