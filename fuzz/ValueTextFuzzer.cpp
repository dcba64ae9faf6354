// Arbitrary text typed into the VENT/DUCT value entry, and handed to every
// parameter's text-to-value conversion as a host's text field would.

#include "FuzzSupport.h"
#include "plugin/Kelvaro2AudioProcessor.h"
#include "surface/KelvUI.h"

#include <cmath>
#include <cstdint>

namespace
{
using kelvaro::fuzz::require;

bool inUnitRange (float v)
{
    return v >= 0.0f && v <= 1.0f; // false for NaN too
}

// Typed (and pasted) text passes the entry's input filter, as it does for a user.
void typeIntoValueEntry (KelvUI& ui, ValueEntryTarget target, const juce::String& text)
{
    float reported = 0.5f;
    ui.vent = 0.5f;
    ui.shape = 0.5f;
    ui.onVentChange = [&reported] (float v) { reported = v; };
    ui.onShapeChange = [&reported] (float v) { reported = v; };

    ui.valueEntryTarget = target;
    ui.valueEntry.setText ({}, false);
    ui.valueEntry.insertTextAtCaret (text);
    ui.commitValueEntry();

    require (ui.valueEntryTarget == ValueEntryTarget::none, "value entry stays open after commit");
    require (inUnitRange (ui.vent) && inUnitRange (ui.shape), "typed value outside 0..1");
    require (inUnitRange (reported), "reported value outside 0..1");
}

// What a host's text field does: convert, set, and show the value again.
void enterAsHostText (juce::RangedAudioParameter& parameter, const juce::String& text)
{
    const float normalised = parameter.getValueForText (text);
    require (inUnitRange (normalised), "text converts outside 0..1");

    parameter.setValueNotifyingHost (normalised);
    require (inUnitRange (parameter.getValue()), "parameter holds a value outside 0..1");

    const float shownAgain = parameter.getValueForText (parameter.getCurrentValueAsText());
    require (juce::exactlyEqual (shownAgain, parameter.getValue()), "the shown text reads back as another value");
}

// One processor and one surface serve every input, as in a session.
Kelvaro2AudioProcessor& processor()
{
    static Kelvaro2AudioProcessor instance;
    return instance;
}

KelvUI& surface()
{
    static KelvUI instance (SurfaceSources { {}, 1, false });
    return instance;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    kelvaro::fuzz::initialiseJuce();
    // The first text laid out loads the fonts, whose library keeps allocations
    // that a leak check would otherwise blame on the first input.
    typeIntoValueEntry (surface(), ValueEntryTarget::vent, "1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Bytes become text the way the framework reads text of unknown encoding:
    // UTF-8 when valid, else a single-byte code page (a String itself must
    // never hold invalid UTF-8).
    const auto text = juce::String::createStringFromData (data, (int) size);

    typeIntoValueEntry (surface(), ValueEntryTarget::vent, text);
    typeIntoValueEntry (surface(), ValueEntryTarget::duct, text);

    for (auto* parameter : processor().getParameters())
        enterAsHostText (*dynamic_cast<juce::RangedAudioParameter*> (parameter), text);
    return 0;
}
