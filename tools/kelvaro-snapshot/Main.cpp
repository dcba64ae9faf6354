/*
 * Command-line tool that writes a PNG of either the editor in a state built from the arguments, or
 * the response-curve plot. Settings are applied left to right, so a repeated key keeps its last
 * value. The first bad setting ends the run with status 1, and a malformed command line returns 2
 * after printing usage.
 */
#include "EditorSnapshot.h"
#include "ResponsePlot.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
int usage()
{
    std::cerr << "usage: kelvaro-snapshot OUTPUT.png [size=small|large] [theme=light|dark|retro]\n"
                 "         [mode=low|med|high|spark] [speed=0..149] [vent=0..1] [duct=0..1]\n"
                 "         [on=1|0] [danger=1|0] [panel=1|0] [phase=SECONDS]\n"
                 "       kelvaro-snapshot --curves OUTPUT.png   (response curves of the four modes)\n";
    return 2;
}

int writePng (const juce::File& output, const juce::Image& image)
{
    // The image is written to a temporary file beside the target, which replaces the target only
    // after the write succeeds. A failure leaves any existing file as it was.
    juce::TemporaryFile temp (output);
    {
        // Scoped so the stream is closed before the temporary file replaces the target.
        juce::FileOutputStream stream (temp.getFile());
        juce::PNGImageFormat png;
        if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        {
            std::cerr << "kelvaro-snapshot: cannot write " << output.getFullPathName() << "\n";
            return 1;
        }
    }
    if (! temp.overwriteTargetFileWithTemporary())
    {
        std::cerr << "kelvaro-snapshot: cannot write " << output.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "Wrote " << output.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
    return 0;
}
} // namespace

// Renders the editor in a given state, or the response curves, to a PNG file
// without a window.
int main (int argc, char* argv[])
{
    // JUCE's GUI side must be set up before any image, font or component is created, even
    // offscreen.
    juce::ScopedJuceInitialiser_GUI juceInit;

    // --curves is accepted only with exactly one path after it. Any other first word starting with
    // '-' gets the usage text.
    const bool curves = argc == 3 && juce::String (argv[1]) == "--curves";
    if (argc < 2 || (juce::String (argv[1]).startsWith ("-") && ! curves))
        return usage();

    // Relative paths resolve against the current working directory.
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[curves ? 2 : 1]));
    if (! output.hasFileExtension ("png"))
    {
        std::cerr << "kelvaro-snapshot: the output must be a .png file\n";
        return 1;
    }
    if (curves)
        return writePng (output, kelvaro::snapshot::plotModeResponses (1200, 800, 48000.0));

    kelvaro::snapshot::EditorState state;
    // Settings start at argv[2], after the output path.
    for (int i = 2; i < argc; ++i)
    {
        if (auto problem = kelvaro::snapshot::applySetting (state, juce::String::fromUTF8 (argv[i])); problem.isNotEmpty())
        {
            std::cerr << "kelvaro-snapshot: " << problem << "\n";
            return 1;
        }
    }
    return writePng (output, kelvaro::snapshot::renderEditor (state));
}
