#include "editor/Kelvaro2AudioProcessorEditor.h"

#include "plugin/Kelvaro2AudioProcessor.h"

Kelvaro2AudioProcessorEditor::Kelvaro2AudioProcessorEditor (Kelvaro2AudioProcessor& p)
    : AudioProcessorEditor (p)
{
    setSize (560, 420);
}

void Kelvaro2AudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
