/*
 * Declares the plugin's audio processor, a mono or stereo effect with one program, no MIDI, and no
 * latency or tail. The constructor points the atomic fields at values in the public parameters
 * tree. processBlock reads them each block, runs the private engine, and blends the dry copy in
 * dryBuffer by vent. prepareToPlay has to size the engine and dryBuffer first.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/KelvEngine.h"

class Kelvaro2AudioProcessor : public juce::AudioProcessor
{
public:
    Kelvaro2AudioProcessor();
    ~Kelvaro2AudioProcessor() override = default;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    using AudioProcessor::processBlock;
    // The using declaration keeps the base class's other processBlock overload visible next to
    // this override.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return "Kelvaro"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool supportsDoublePrecisionProcessing() const override { return false; }

    // One program. It carries a name because VST3 hosts and validators
    // reject unnamed entries in a program list.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // The engine's sample rate; the editor's response curve reads it.
    double getEngineSampleRate() const noexcept { return engine.sampleRate; }
    // Only const access is given, so code outside the processor can read the engine but not change
    // it.
    const KelvEngine& getEngine() const noexcept { return engine; }

    juce::AudioProcessorValueTreeState parameters;

private:
    KelvEngine engine;
    // Holds the input from before processing when vent is below 0.999. prepareToPlay sizes it to
    // the output channels and maximum block. processBlock mixes only when it holds at least the
    // block's samples.
    juce::AudioBuffer<float> dryBuffer;

    // These point at raw values owned by parameters and are set in the constructor body.
    // processBlock reads them with relaxed loads.
    std::atomic<float>* speedValue = nullptr;
    std::atomic<float>* modeValue = nullptr;
    std::atomic<float>* ventValue = nullptr;
    std::atomic<float>* shapeValue = nullptr;
    std::atomic<float>* enabledValue = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kelvaro2AudioProcessor)
};
