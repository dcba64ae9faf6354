#include "unit/Grain.h"

namespace
{
// The grain is clipped to its rectangle's pixels. Each speck is drawn confined
// to its own few pixels, which the renderer handles far faster than a speck
// under a window-high clip; only specks near the grain's edge (within 1 px,
// which covers the sub-pixel shake) also need the grain's clip, and specks
// beyond it are skipped as they would be clipped away entirely.
void fillSpeck (juce::Graphics& g, juce::Rectangle<float> speck, juce::Colour colour, juce::Rectangle<int> clip)
{
    if (! clip.toFloat().expanded (1.0f).intersects (speck))
        return;

    const bool nearEdge = ! clip.toFloat().reduced (1.0f).contains (speck);
    fillConfinedEllipse (g, speck, colour, nearEdge ? std::optional (clip) : std::nullopt);
}
} // namespace

void drawGrain (juce::Graphics& g, juce::Rectangle<float> r, float strength, const HiddenPixels* hidden)
{
    const auto clip = r.toNearestInt();
    juce::Random random (42);
    const int count = 180 + (int) (r.getWidth() * r.getHeight() / 400.0f);

    for (int i = 0; i < count; ++i)
    {
        const float px = r.getX() + r.getWidth() * random.nextFloat();
        const float py = r.getY() + r.getHeight() * random.nextFloat();
        const float d = 0.8f + 1.2f * random.nextFloat();
        const float alpha = (0.03f + 0.06f * random.nextFloat()) * strength;
        const auto colour = random.nextBool() ? juce::Colours::black : juce::Colours::white;

        const juce::Rectangle<float> speck { px, py, d, d };
        if (hidden != nullptr && hidden->hides (speck))
            continue;

        fillSpeck (g, speck, colour.withAlpha (alpha), clip);
    }
}
