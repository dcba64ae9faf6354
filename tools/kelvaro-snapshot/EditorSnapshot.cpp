/*
 * Turns command-line words into an EditorState and paints a real plug-in editor from it.
 * applySetting parses one key=value word into the state and leaves every other field alone.
 * renderEditor first writes the state into a fresh processor's parameters. It then builds the
 * editor, sets the surface fields that are not parameters, and snapshots the component offscreen.
 */
#include "EditorSnapshot.h"

#include "editor/Kelvaro2AudioProcessorEditor.h"
#include "plugin/Kelvaro2AudioProcessor.h"

namespace kelvaro::snapshot
{
namespace
{
void setPlain (Kelvaro2AudioProcessor& p, const char* id, float plain)
{
    // Unknown ids are skipped. The plain value is mapped into the parameter's 0..1 range before it
    // is set, so a choice index such as theme 2 reaches the parameter in normalised form.
    if (auto* rp = p.parameters.getParameter (id))
        rp->setValueNotifyingHost (rp->convertTo0to1 (plain));
}

int indexOf (const juce::StringArray& names, const juce::String& value)
{
    // true means the match ignores case, so "Dark" and "dark" both give 1.
    return names.indexOf (value, true);
}

bool parseFlag (const juce::String& value, bool& result)
{
    // The comma expression stores the flag and then returns true to report a valid word.
    if (value == "1" || value.equalsIgnoreCase ("on") || value.equalsIgnoreCase ("true") || value.equalsIgnoreCase ("yes"))
        return result = true, true;
    if (value == "0" || value.equalsIgnoreCase ("off") || value.equalsIgnoreCase ("false") || value.equalsIgnoreCase ("no"))
        return result = false, true;
    return false;
}

bool parseNumber (const juce::String& value, float low, float high, float& result)
{
    // Only digits, dots and minus signs are accepted, which rejects exponent forms such as "1e3"
    // and an empty value.
    if (! value.containsOnly ("0123456789.-") || value.isEmpty())
        return false;
    const float v = value.getFloatValue();
    // Both bounds are inclusive. On rejection, result is left unchanged.
    if (v < low || v > high)
        return false;
    result = v;
    return true;
}
} // namespace

juce::Image renderEditor (const EditorState& state)
{
    Kelvaro2AudioProcessor processor;
    setPlain (processor, "speed", (float) state.speed);
    setPlain (processor, "mode", (float) state.mode);
    setPlain (processor, "theme", (float) state.theme);
    setPlain (processor, "vent", state.vent);
    setPlain (processor, "shape", state.duct);
    setPlain (processor, "enabled", state.enabled ? 1.0f : 0.0f);

    // The editor stores its settings at this path. It is deleted recursively afterwards so that
    // anything the editor made there, even a folder, goes too.
    const juce::TemporaryFile scratch;
    Kelvaro2AudioProcessorEditor editor (processor, scratch.getFile());
    editor.setWindowSize (state.sizeIndex);

    auto& surface = editor.getSurface();

    // A fixed particle set, so the same state always gives the same picture.
    SurfaceSources fixedSources;
    fixedSources.particleSeed = 1;
    fixedSources.runAnimationTimer = false;
    // A KelvUI is built from the fixed seed with its timer off, only to borrow its particle set.
    surface.particles = KelvUI (fixedSources).particles;

    surface.dangerMode = state.danger;
    editor.syncFromParameters();
    surface.panelOpen = state.panelOpen;
    surface.animPhase = state.animPhase;

    // The panel's regions come from one paint, the picture from the next.
    auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    scratch.getFile().deleteRecursively();
    return image;
}

juce::String applySetting (EditorState& s, const juce::String& keyValue)
{
    // The key is trimmed and lower-cased, so "Theme = Dark" works. The value keeps its case for
    // the case-ignoring lookups.
    const auto key = keyValue.upToFirstOccurrenceOf ("=", false, false).trim().toLowerCase();
    const auto value = keyValue.fromFirstOccurrenceOf ("=", false, false).trim();
    float number = 0.0f;
    // A word without '=' falls through to the unknown-setting message.
    bool ok = keyValue.containsChar ('=');

    if (ok && key == "size")
        ok = (s.sizeIndex = indexOf ({ "small", "large" }, value)) >= 0;
    else if (ok && key == "theme")
        ok = (s.theme = indexOf ({ "light", "dark", "retro" }, value)) >= 0;
    else if (ok && key == "mode")
        ok = (s.mode = indexOf ({ "low", "med", "high", "spark" }, value)) >= 0;
    else if (ok && key == "speed")
        ok = parseNumber (value, 0.0f, (float) kelvaro::rules::maxSpeed, number) && ((s.speed = (int) number), true);
    else if (ok && key == "vent")
        ok = parseNumber (value, 0.0f, 1.0f, s.vent);
    else if (ok && key == "duct")
        ok = parseNumber (value, 0.0f, 1.0f, s.duct);
    else if (ok && key == "phase")
        ok = parseNumber (value, 0.0f, 1.0e6f, s.animPhase);
    else if (ok && key == "on")
        ok = parseFlag (value, s.enabled);
    else if (ok && key == "danger")
        ok = parseFlag (value, s.danger);
    else if (ok && key == "panel")
        ok = parseFlag (value, s.panelOpen);
    else
        return "unknown setting \"" + keyValue + "\"";

    return ok ? juce::String() : "bad value in \"" + keyValue + "\"";
}
} // namespace kelvaro::snapshot
