/*
 * Checks a render's input and output paths and manages the temporary file that becomes the output
 * only on commit. PendingOutput::create makes a hidden file beside the destination with mkostemp
 * and records its path in a fixed table read by a signal handler, so SIGINT, SIGTERM, SIGHUP or
 * SIGQUIT unlink every pending file before the process exits. commit gives the temporary the
 * replaced file's mode (and owner, for root) or a umask-derived mode and renames it over the
 * destination; the destructor unlinks an uncommitted temporary. Table updates and unlinks run with
 * those signals blocked on the calling thread.
 */
#include "OutputFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro::host
{
namespace
{
// Lower-cased strerror text, to follow a colon inside a message.
juce::String describeErrno (int error)
{
    return juce::String (std::strerror (error)).toLowerCase();
}

// The temporary files the signal handler removes, one slot per file being
// written (parallel renders write several at once). A slot is claimed by the
// writing thread (free -> filling), its path written and then published
// (filling -> pending); the handler, on whichever thread the signal lands,
// reads only published slots. Lock-free atomics keep that async-signal-safe.
constexpr int slotCount = 64;
// A slot cycles free -> filling -> pending -> free; filling keeps other threads off it while its
// path is copied in.
constexpr int slotFree = 0, slotFilling = 1, slotPending = 2;
struct PendingSlot
{
    std::atomic<int> state { slotFree };
    // Holds the mkostemp template, then the real name once mkostemp fills in the X's; the extra
    // byte is for the terminating zero.
    char path[PATH_MAX + 1];
};
PendingSlot pendingSlots[slotCount];
// The handler relies on atomic loads never taking a lock.
static_assert (std::atomic<int>::is_always_lock_free);
constexpr int cleanupSignals[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };

// Uses only unlink, write and _exit, which are async-signal-safe, and never returns: status is 128
// + signal, e.g. 130 for SIGINT. The leading carriage return puts the message over the current
// terminal line.
extern "C" void removePendingAndExit (int signal)
{
    for (auto& slot : pendingSlots)
        if (slot.state.load() == slotPending)
            ::unlink (slot.path);
    static constexpr char message[] = "\rkelvaro-render: interrupted                          \n";
    [[maybe_unused]] const auto written = ::write (STDERR_FILENO, message, sizeof (message) - 1);
    ::_exit (128 + signal);
}

// compare_exchange makes each claim exclusive when threads race for a slot; nullptr once all 64
// are taken.
PendingSlot* claimSlot()
{
    for (auto& slot : pendingSlots)
        if (int expected = slotFree; slot.state.compare_exchange_strong (expected, slotFilling))
            return &slot;
    return nullptr;
}

// Blocks the four cleanup signals on this thread only, restoring the previous mask on destruction;
// meanwhile the signal goes to another thread that does not block it, or waits until the mask is
// restored.
struct BlockedSignals
{
    BlockedSignals()
    {
        sigset_t set;
        sigemptyset (&set);
        for (int s : cleanupSignals)
            sigaddset (&set, s);
        pthread_sigmask (SIG_BLOCK, &set, &previous);
    }
    ~BlockedSignals() { pthread_sigmask (SIG_SETMASK, &previous, nullptr); }
    sigset_t previous;
};

// Function-local static initialisation runs once even with concurrent callers. sa_mask holds all
// four signals, so one cannot interrupt the handler while another is being handled.
void installCleanupHandlers()
{
    static const bool installed = []
    {
        struct sigaction action {};
        action.sa_handler = removePendingAndExit;
        sigemptyset (&action.sa_mask);
        for (int s : cleanupSignals)
            sigaddset (&action.sa_mask, s);
        for (int s : cleanupSignals)
            sigaction (s, &action, nullptr);
        return true;
    }();
    juce::ignoreUnused (installed);
}

// umask can only be read by setting it, so it is set to 0 and put straight back.
mode_t currentUmask()
{
    const auto mask = ::umask (0);
    ::umask (mask);
    return mask;
}

// Root may write anything, so for root a file nobody may write counts as
// protected: a read-only file is somebody's deliberate choice.
bool mayReplace (const juce::File& file, const struct stat& info)
{
    // 0222 tests the write bits of owner, group and others: mode 0444 gives false, 0644 true.
    if (::geteuid() == 0)
        return (info.st_mode & 0222) != 0;
    // access decides against the real user and group IDs.
    return ::access (file.getFullPathName().toRawUTF8(), W_OK) == 0;
}
} // namespace

// An empty typed name is reported on its own before the resolved path is examined. stat follows
// links, so a link to a regular file passes; ENOENT gets a short message, other failures the
// system's reason.
juce::String checkInputPath (const juce::String& argument, const juce::File& input)
{
    if (argument.isEmpty())
        return "no input file given (the input's name is empty)";
    const auto path = input.getFullPathName();
    struct stat info {};
    if (::stat (path.toRawUTF8(), &info) != 0)
    {
        const int error = errno;
        return error == ENOENT ? "no input file " + path : "cannot open " + path + ": " + describeErrno (error);
    }
    if (S_ISDIR (info.st_mode))
        return path + " is a directory, not an audio file";
    if (! S_ISREG (info.st_mode))
        return path + " is not a regular file";
    if (::access (path.toRawUTF8(), R_OK) != 0)
    {
        const int error = errno;
        return "cannot open " + path + ": " + describeErrno (error);
    }
    return {};
}

// Compares paths first, then, when the output exists, device and inode numbers, which catch the
// same file reached by another name or a link. A missing output passes; stat also fails on a
// dangling link, which the later rename replaces.
juce::String checkOutputPath (const juce::File& input, const juce::File& output)
{
    if (output == input)
        return "the output must not be the input file";
    const auto path = output.getFullPathName();
    struct stat out {}, in {};
    if (::stat (path.toRawUTF8(), &out) != 0)
        return {}; // a new file (or a dangling link, which the result replaces)
    if (S_ISDIR (out.st_mode))
        return path + " is a directory; name an output file";
    if (! S_ISREG (out.st_mode))
        return path + " is not a regular file; will not replace it";
    if (::stat (input.getFullPathName().toRawUTF8(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
        return "the output must not be the input file (" + path + " is " + input.getFullPathName() + ")";
    if (! mayReplace (output, out))
        return path + " is read-only; will not replace it";
    return {};
}

// The folder is made, the name's length checked, handlers installed and a slot claimed before
// anything is created on disk. An mkostemp failure returns through pending's destructor, which
// frees the slot.
std::unique_ptr<PendingOutput> PendingOutput::create (const juce::File& destination, juce::String& error)
{
    const auto folder = destination.getParentDirectory();
    if (! folder.createDirectory())
    {
        error = "cannot create " + folder.getFullPathName();
        return nullptr;
    }
    // Short enough to fit wherever the destination's own name fits.
    const auto pattern = folder.getChildFile (".kelvaro-XXXXXX").getFullPathName();
    // The slot's buffer holds PATH_MAX bytes plus the terminating zero, so a longer pattern would
    // not fit.
    if (pattern.getNumBytesAsUTF8() > PATH_MAX)
    {
        error = "cannot write " + destination.getFullPathName() + ": path too long";
        return nullptr;
    }

    installCleanupHandlers();
    auto* slot = claimSlot();
    if (slot == nullptr)
    {
        error = "cannot write " + destination.getFullPathName() + ": too many files open for writing";
        return nullptr;
    }
    std::unique_ptr<PendingOutput> pending (new PendingOutput());
    pending->slot = slot;
    {
        const BlockedSignals blocked;
        std::strcpy (slot->path, pattern.toRawUTF8());
        // Published before the file exists: a signal that another thread
        // takes while it is being created still finds it.
        slot->state.store (slotPending);
        // mkostemp rewrites the X's in slot->path itself, so the handler's copy becomes the real
        // name; O_CLOEXEC keeps the descriptor out of child processes.
        pending->descriptor = ::mkostemp (slot->path, O_CLOEXEC);
        if (pending->descriptor < 0)
        {
            const int reason = errno;
            error = "cannot write " + destination.getFullPathName() + ": " + describeErrno (reason);
            return nullptr;
        }
        // Set only once the file exists, so the destructor unlinks only a file that was made.
        pending->temporary = juce::File (juce::CharPointer_UTF8 (slot->path));
    }
    pending->destination = destination;
    return pending;
}

// The descriptor is closed here only if takeDescriptor was never called; after that the writer
// owns it.
PendingOutput::~PendingOutput()
{
    if (descriptor >= 0)
        ::close (descriptor);
    const BlockedSignals blocked;
    if (! committed && temporary != juce::File())
        ::unlink (temporary.getFullPathName().toRawUTF8());
    releaseSlot();
}

// Clearing slot first makes a second call do nothing; the void* is cast back to the PendingSlot
// that create stored.
void PendingOutput::releaseSlot()
{
    if (auto* s = std::exchange (slot, nullptr))
        static_cast<PendingSlot*> (s)->state.store (slotFree);
}

// Later calls get -1.
int PendingOutput::takeDescriptor()
{
    return std::exchange (descriptor, -1);
}

// mkostemp creates the file as 0600, so a mode is set before the rename: an existing destination
// passes on its bits including setuid, setgid and sticky (07777), root also passes on owner and
// group, and a new file gets 0666 less the umask, e.g. 0644 under umask 022. chmod and chown
// failures are not reported.
juce::String PendingOutput::commit()
{
    const auto targetPath = destination.getFullPathName(), tempPath = temporary.getFullPathName();
    const char* target = targetPath.toRawUTF8();
    const char* temp = tempPath.toRawUTF8();
    struct stat existing {};
    if (::stat (target, &existing) == 0)
    {
        ::chmod (temp, existing.st_mode & 07777);
        if (::geteuid() == 0)
        {
            [[maybe_unused]] const auto ignored = ::chown (temp, existing.st_uid, existing.st_gid);
        }
    }
    else
    {
        ::chmod (temp, 0666 & ~currentUmask());
    }

    const BlockedSignals blocked;
    // rename in one folder replaces the destination in one step: readers see the old file or the
    // complete new one. On failure the slot stays pending and the destructor removes the
    // temporary.
    if (::rename (temp, target) != 0)
    {
        const int reason = errno;
        return "cannot move the result to " + destination.getFullPathName() + ": " + describeErrno (reason);
    }
    // From here the destructor leaves the renamed path alone and the handler no longer sees it.
    committed = true;
    releaseSlot();
    return {};
}
} // namespace kelvaro::host
