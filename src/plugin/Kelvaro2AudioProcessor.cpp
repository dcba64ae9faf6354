#include "plugin/Kelvaro2AudioProcessor.h"

#include "editor/Kelvaro2AudioProcessorEditor.h"
#include "plugin/ParameterLayout.h"
#include "plugin/UntrustedXml.h"

#include <cmath>
#include <unordered_set>
#include <vector>

Kelvaro2AudioProcessor::Kelvaro2AudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMS", kelvaro::params::createParameterLayout())
{
    setLatencySamples (0);

    speedValue = parameters.getRawParameterValue (kelvaro::params::speed);
    modeValue = parameters.getRawParameterValue (kelvaro::params::mode);
    ventValue = parameters.getRawParameterValue (kelvaro::params::vent);
    shapeValue = parameters.getRawParameterValue (kelvaro::params::shape);
    enabledValue = parameters.getRawParameterValue (kelvaro::params::enabled);
}

void Kelvaro2AudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const int numChannels = getTotalNumOutputChannels();
    engine.prepare (sampleRate, numChannels);

    if (dryBuffer.getNumChannels() != numChannels || dryBuffer.getNumSamples() != maximumExpectedSamplesPerBlock)
        dryBuffer.setSize (numChannels, maximumExpectedSamplesPerBlock);

    setLatencySamples (0);
}

bool Kelvaro2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == out;
}

void Kelvaro2AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    const float speed = speedValue->load (std::memory_order_relaxed);
    const float vent = ventValue->load (std::memory_order_relaxed);
    const float shape = shapeValue->load (std::memory_order_relaxed);
    if (enabledValue->load (std::memory_order_relaxed) < 0.5f)
        return;

    const int numSamples = buffer.getNumSamples();
    const int mode = juce::jlimit (0, 3, juce::roundToInt (modeValue->load (std::memory_order_relaxed)));

    // The dry copy and the mix stay within the channels the dry buffer was
    // sized for; any further channel a host sends comes out as processed.
    const int mixChannels = std::min (buffer.getNumChannels(), dryBuffer.getNumChannels());
    const bool mix = vent < 0.999f && dryBuffer.getNumSamples() >= numSamples;

    if (mix && numSamples > 0 && mixChannels > 0)
        for (int ch = 0; ch < mixChannels; ++ch)
            dryBuffer.copyFrom (ch, 0, buffer, ch, 0, numSamples);

    engine.process (juce::dsp::AudioBlock<float> (buffer), (int) speed, mode, shape);

    if (mix)
    {
        for (int ch = 0; ch < mixChannels; ++ch)
        {
            auto* out = buffer.getWritePointer (ch);
            juce::FloatVectorOperations::multiply (out, vent, numSamples);
            juce::FloatVectorOperations::addWithMultiply (out, dryBuffer.getReadPointer (ch), 1.0f - vent, numSamples);
        }
    }
}

juce::AudioProcessorEditor* Kelvaro2AudioProcessor::createEditor()
{
    return new Kelvaro2AudioProcessorEditor (*this);
}

void Kelvaro2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

namespace
{
// A block whose text is not well-formed UTF-8, or holds XML the framework's
// parser cannot take safely, is corrupt and ignored like any other.
bool textIsSafeToParse (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true; // too short to be parsed at all

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const int textBytes = std::min (sizeInBytes - 8, length);
    const auto* text = static_cast<const char*> (data) + 8;
    return textBytes <= 0
           || (kelvaro::untrusted::isWellFormedUtf8 (text, textBytes)
               && kelvaro::untrusted::isPlainXml (text, textBytes));
}

// Corrupt XML can repeat an attribute. The parameter state reads the first
// and the next save would write the last, so only the first is kept.
juce::ValueTree withFirstOfEachProperty (const juce::ValueTree& tree)
{
    juce::ValueTree clean (tree.getType());
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (const auto name = tree.getPropertyName (i); ! clean.hasProperty (name))
            clean.setProperty (name, tree[name], nullptr);

    for (const auto& child : tree)
        clean.appendChild (withFirstOfEachProperty (child), nullptr);
    return clean;
}

// Corrupt XML can also repeat a parameter's element. The parameter state
// takes a parameter's value from the last child carrying its id, of
// whatever type, so only that one is kept: the checks below then look at
// the value that is really restored. Linear in the number of children,
// however many a hostile block holds.
juce::ValueTree withLastElementOfEachParameter (const juce::ValueTree& state)
{
    std::unordered_set<juce::String> seen;
    std::vector<bool> keep ((size_t) state.getNumChildren());
    for (int i = state.getNumChildren(); --i >= 0;)
    {
        const auto id = state.getChild (i)["id"].toString();
        keep[(size_t) i] = id.isEmpty() || seen.insert (id).second;
    }

    juce::ValueTree clean (state.getType());
    clean.copyPropertiesFrom (state, nullptr);
    for (int i = 0; i < state.getNumChildren(); ++i)
        if (keep[(size_t) i])
            clean.appendChild (state.getChild (i).createCopy(), nullptr);
    return clean;
}
} // namespace

void Kelvaro2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! textIsSafeToParse (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    auto restored = withLastElementOfEachParameter (withFirstOfEachProperty (juce::ValueTree::fromXml (*xml)));

    // A parameter the saved state does not mention keeps its current value.
    // The value tree state would otherwise reset it to its default when it
    // adds the missing element itself. A value that is not a number ("nan")
    // counts as not mentioned: no range can clamp it.
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        auto element = restored.getChildWithProperty ("id", ranged->getParameterID());
        const auto* value = element.getPropertyPointer ("value");
        if (element.isValid() && (value == nullptr || ! std::isnan ((float) *value)))
            continue;

        if (! element.isValid())
        {
            element = juce::ValueTree ("PARAM");
            element.setProperty ("id", ranged->getParameterID(), nullptr);
            restored.appendChild (element, nullptr);
        }
        element.setProperty ("value", ranged->convertFrom0to1 (ranged->getValue()), nullptr);
    }

    parameters.replaceState (restored);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Kelvaro2AudioProcessor();
}
