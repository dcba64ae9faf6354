#include "plugin/ParameterLayout.h"

#include <cmath>

namespace kelvaro::params
{
namespace
{
// The framework reads "nan" as a number that no range clamps; like any other
// text that is no number, it reads as 0 here.
juce::AudioParameterFloatAttributes decimalText()
{
    return juce::AudioParameterFloatAttributes().withValueFromStringFunction ([] (const juce::String& text)
    {
        const float value = text.getFloatValue();
        return std::isnan (value) ? 0.0f : value;
    });
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    const juce::NormalisableRange<float> unitRange { 0.0f, 1.0f, 0.01f };

    // The order here is the order in which hosts list the parameters.
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { speed, 0 }, "Fan Speed", 0, maxSpeed, 0),
                std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { mode, 0 }, "Mode",
                                                              juce::StringArray { "LOW", "MED", "HIGH", "SPARK" }, 0),
                std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { theme, 0 }, "Theme",
                                                              juce::StringArray { "Light", "Dark", "Retro" }, 0),
                std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { vent, 0 }, "Vent", unitRange, 1.0f,
                                                             decimalText()),
                std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { shape, 0 }, "Duct", unitRange, 0.0f,
                                                             decimalText()),
                std::make_unique<juce::AudioParameterBool> (juce::ParameterID { enabled, 0 }, "On", true));
    return layout;
}
} // namespace kelvaro::params
