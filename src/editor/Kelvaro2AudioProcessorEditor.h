#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Kelvaro2AudioProcessor;

// Plain window until the control surface lands.
class Kelvaro2AudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit Kelvaro2AudioProcessorEditor (Kelvaro2AudioProcessor&);

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelvaro2AudioProcessorEditor)
};
