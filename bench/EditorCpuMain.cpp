// CPU use of the whole editor in a real window: the plug-in's editor on
// screen for a while in one look and size, as a share of one core, beside
// what the surface's paints alone cost in that time.
//
//   kelvaro_editor_cpu LOOK SIZE [SECONDS] [busiest|typical]
//
// LOOK: light, dark, retro, off, danger, spark. SIZE: small, large.
// Needs an X display (make bench runs it under xvfb-run).

#include "editor/Kelvaro2AudioProcessorEditor.h"
#include "plugin/Kelvaro2AudioProcessor.h"

#include <dlfcn.h>
#include <sys/resource.h>

#include <iostream>

namespace
{
double cpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_utime.tv_usec * 1.0e-6
           + (double) usage.ru_stime.tv_sec + (double) usage.ru_stime.tv_usec * 1.0e-6;
}

void setPlain (Kelvaro2AudioProcessor& p, const char* id, float plain)
{
    if (auto* rp = p.parameters.getParameter (id))
        rp->setValueNotifyingHost (rp->convertTo0to1 (plain));
}

// A console program has no X error handler; Xlib's default one exits on the
// first harmless error (a window manager's atom that a bare Xvfb lacks).
void ignoreXErrors()
{
    if (void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        if (void* setHandler = dlsym (x11, "XSetErrorHandler"))
            reinterpret_cast<void* (*) (int (*) (void*, void*))> (setHandler) ([] (void*, void*) { return 0; });
}

// The share of one core this process uses from start() to share().
struct CoreShare
{
    double cpuStart = 0.0, wallStart = 0.0;

    void start()
    {
        cpuStart = cpuSeconds();
        wallStart = juce::Time::getMillisecondCounterHiRes();
    }

    double share() const
    {
        const double wall = (juce::Time::getMillisecondCounterHiRes() - wallStart) / 1000.0;
        return 100.0 * (cpuSeconds() - cpuStart) / wall;
    }
};

// CPU per frame of the surface's paint alone, in the state it is in, as the
// 60 Hz timer animates it.
double paintMillisecondsPerFrame (KelvUI& surface)
{
    juce::Image image (juce::Image::RGB, surface.getWidth(), surface.getHeight(), true);
    const int frames = 120;
    const double start = cpuSeconds();
    for (int i = 0; i < frames; ++i)
    {
        surface.timerCallback();
        juce::Graphics g (image);
        surface.paintEntireComponent (g, false);
    }
    return 1000.0 * (cpuSeconds() - start) / frames;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::StringArray looks { "light", "dark", "retro", "off", "danger", "spark" };
    const juce::StringArray args (argv + 1, argc - 1);
    const int look = looks.indexOf (args[0]);
    const int sizeIndex = juce::StringArray { "small", "large" }.indexOf (args[1]);
    const double seconds = args.size() > 2 ? args[2].getDoubleValue() : 10.0;
    const bool busiest = args.size() < 4 || args[3] == "busiest";
    if (look < 0 || sizeIndex < 0 || seconds <= 0.0)
    {
        std::cerr << "usage: kelvaro_editor_cpu light|dark|retro|off|danger|spark small|large [SECONDS] [busiest|typical]\n";
        return 2;
    }

    ignoreXErrors();
    juce::ScopedJuceInitialiser_GUI juceInit;
    const juce::TemporaryFile settings;
    {
        Kelvaro2AudioProcessor processor;
        setPlain (processor, "theme", look == 1 ? 1.0f : (look == 2 ? 2.0f : 0.0f));
        setPlain (processor, "mode", look == 5 ? 3.0f : (busiest ? 2.0f : 1.0f));
        setPlain (processor, "speed", look == 4 ? (busiest ? 149.0f : 110.0f) : (busiest ? 99.0f : 60.0f));
        setPlain (processor, "vent", busiest ? 1.0f : 0.7f);
        setPlain (processor, "enabled", look == 3 ? 0.0f : 1.0f);

        Kelvaro2AudioProcessorEditor editor (processor, settings.getFile());
        editor.setWindowSize (sizeIndex);
        auto& surface = editor.getSurface();
        surface.dangerMode = look == 4;
        editor.syncFromParameters();

        editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor.setVisible (true);

        // One run of the message loop: a second to settle (map, fonts, first
        // paints), the measured time, then a while with the surface's
        // animation stopped (the 30 Hz parameter sync and the event loop
        // without the 60 frames a second).
        CoreShare meter;
        double whole = 0.0, still = 0.0;
        const int measuredMs = (int) (seconds * 1000.0), stillMs = std::min (measuredMs, 3000);
        juce::Timer::callAfterDelay (1000, [&]
        {
            meter.start();
            juce::Timer::callAfterDelay (measuredMs, [&]
            {
                whole = meter.share();
                surface.stopTimer();
                meter.start();
                juce::Timer::callAfterDelay (stillMs, [&]
                {
                    still = meter.share();
                    surface.startTimerHz (60);
                    juce::MessageManager::getInstance()->stopDispatchLoop();
                });
            });
        });
        juce::MessageManager::getInstance()->runDispatchLoop();

        editor.removeFromDesktop();
        const double paintMs = paintMillisecondsPerFrame (surface);

        std::cout << juce::String (args[0]).paddedRight (' ', 7) << (sizeIndex == 1 ? "700x525" : "560x420")
                  << (busiest ? " busiest" : " typical") << ": " << juce::String (whole, 1) << " % of one core"
                  << "  (paint alone " << juce::String (paintMs, 2) << " ms/frame = " << juce::String (paintMs * 6.0, 1)
                  << " % at 60 Hz; animation stopped " << juce::String (still, 1) << " %)" << std::endl;
    }
    settings.getFile().deleteRecursively();
    return 0;
}
