// Writes the reference pictures the suite compares the surface's renderer
// against, or a run of consecutive animation frames of every state, or
// compares two folders of such pictures.
//
//   kelvaro-reference-pictures DIR               one picture per state
//   kelvaro-reference-pictures --frames N DIR    N frames per state, the phase
//                                                advancing as the 60 Hz timer does
//   kelvaro-reference-pictures --compare A B     worst and mean difference of
//                                                every picture in A against B

#include "pictures/ReferencePictures.h"
#include "surface/SurfaceTestSupport.h"

#include <iostream>

namespace
{
using namespace kelvaro::pictures;

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out) && (out.flush(), out.getStatus().wasOk());
}

int writePictures (const juce::File& dir, int frames)
{
    if (! dir.createDirectory())
        return std::cerr << "cannot create " << dir.getFullPathName() << "\n", 1;

    int written = 0;
    for (const auto& state : referenceStates())
    {
        auto ui = makeSurface (state);
        for (int frame = 0; frame < frames; ++frame)
        {
            auto name = fileNameFor (state);
            if (frames > 1)
                name = name.upToLastOccurrenceOf (".png", false, false) + "-frame" + juce::String (frame).paddedLeft ('0', 2) + ".png";
            if (! writePng (kelvaro::test::render (*ui), dir.getChildFile (name)))
                return std::cerr << "cannot write " << name << "\n", 1;
            ++written;
            ui->timerCallback();
        }
    }
    std::cout << written << " pictures in " << dir.getFullPathName() << "\n";
    return 0;
}

int comparePictures (const juce::File& a, const juce::File& b)
{
    int worst = 0, count = 0;
    double meanOfMeans = 0.0, worstMean = 0.0;
    for (const auto& file : a.findChildFiles (juce::File::findFiles, false, "*.png"))
    {
        const auto other = b.getChildFile (file.getFileName());
        const auto d = compare (juce::ImageFileFormat::loadFrom (file), juce::ImageFileFormat::loadFrom (other));
        worst = std::max (worst, d.worst);
        worstMean = std::max (worstMean, d.mean);
        meanOfMeans += d.mean;
        ++count;
        if (d.worst > 2 || d.mean > 0.1)
            std::cout << file.getFileName() << ": worst " << d.worst << ", mean " << d.mean << "\n";
    }
    std::cout << count << " pictures: worst difference " << worst << " levels, largest mean " << worstMean
              << ", mean over all " << (count > 0 ? meanOfMeans / count : 0.0) << "\n";
    return count > 0 && worst <= 2 && worstMean <= 0.1 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    const juce::StringArray args (argv + 1, argc - 1);

    if (args.size() == 1)
        return writePictures (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]), 1);
    if (args.size() == 3 && args[0] == "--frames" && args[1].getIntValue() > 0)
        return writePictures (juce::File::getCurrentWorkingDirectory().getChildFile (args[2]), args[1].getIntValue());
    if (args.size() == 3 && args[0] == "--compare")
        return comparePictures (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]),
                                juce::File::getCurrentWorkingDirectory().getChildFile (args[2]));

    std::cerr << "usage: kelvaro-reference-pictures DIR | --frames N DIR | --compare DIR_A DIR_B\n";
    return 2;
}
