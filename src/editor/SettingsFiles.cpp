/*
 * Locates the shared settings folder and reads and writes its switch files. Every write goes
 * through writeTextAtomically: it stages the text in a hidden temporary file beside the target and
 * renames it over the target only after the stream has flushed without error.
 */
#include "editor/SettingsFiles.h"

namespace kelvaro::settings
{
juce::File defaultFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile (folderName);
}

bool readSwitch (const juce::File& file)
{
    return file.existsAsFile() && file.loadFileAsString().trim() == "1";
}

bool writeSwitch (const juce::File& file, bool on)
{
    return writeTextAtomically (file, on ? "1" : "0");
}

bool writeTextAtomically (const juce::File& target, const juce::String& text)
{
    // A directory at the target path, or a parent that cannot be created, fails before any
    // temporary file is made.
    if (target.isDirectory() || target.getParentDirectory().createDirectory().failed())
        return false;

    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk() || ! out.writeText (text, false, false, "\r\n"))
            return false;

        // flush() syncs to disk, so the rename below never exposes a short file.
        out.flush();
        // A write error during the flush is caught here, before the rename, so the target keeps
        // its old content.
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
} // namespace kelvaro::settings
