#include "app/ProgramMain.h"

#include <QApplication>
#include <QDebug>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "app/CentralBaseClass.h"
#include "core/ApplicationRestart.h"
#include "core/CrashEnding.h"
#include "core/FreedMemoryReturn.h"
#include "core/OutOfMemory.h"
#include "core/PlatformLayer.h"
#include "core/ProgramEnding.h"
#include "core/ReceivedInputLineFilter.h"
#include "core/StandardErrorWriter.h"
#include "core/TerminationSignals.h"
#include "core/ThreadStart.h"
#include "core/WorkingFolderLock.h"
#include "widgets/NetworkSelectWidget.h"

namespace {
// The address sanitizer's allocator replaces the C library's, whose heaps are bounded: there is nothing to bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool heapsHaveArenas = false;
#else
constexpr bool heapsHaveArenas = true;
#endif

// The arguments the application took out of the command line as its own, with their values, in their order:
// it keeps the others as they were, the same texts at the same addresses.
QStringList takenByTheApplication(const std::vector<char*>& given, int argc, char** argv)
{
    QStringList taken;
    for (char* argument : given) {
        if (std::find(argv, argv + argc, argument) == argv + argc)
            taken << QString::fromLocal8Bit(argument);
    }
    return taken;
}

// From the central object's creation to its destruction; the event loop's exit code, or 0 after a thrown
// character string, once what is held back is written.
int runSystem(int argc, char** argv, const std::function<std::unique_ptr<CentralBaseClass>()>& createSystem,
              QApplication& application, const TerminationSignals& termination, qint64 startMsecs)
{
    // The chooser window has no parent: it goes after the central object.
    std::unique_ptr<NetworkSelectWidget> chooser;
    // Outside the protected block, so that the central object is still there when what is held back is
    // written after a thrown string: the communication logs write through its storage devices.
    std::unique_ptr<CentralBaseClass> system;
    try {
        system = createSystem();
        chooser.reset(system->getNetworkSelectWidget());
        system->processCommandLine(argc, argv);
        const qint64 elapsed = qint64(QTime::currentTime().msecsSinceStartOfDay()) - startMsecs;
        qDebug().noquote() << "Main total:" << elapsed;
        // A signal read while the system was built: the loop ends as soon as it runs.
        if (termination.received())
            QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
        return application.exec();
    } catch (const ThreadStart::Essential&) {
        // Its line is written; nothing is built yet.
        ProgramEnding::writeHeldBack();
        return ThreadStart::exitCode;
    } catch (const char* text) {
        qDebug().noquote() << text;
        // Thrown while the system was built, or from a slot while the loop ran: Qt does not support exceptions
        // through its event loop, which then ends without aboutToQuit. What is held back (the settings saves,
        // the communication logs) is written as on the loop's quit, before the central object goes.
        ProgramEnding::writeHeldBack();
        return 0;
    }
}
}

void openClosedStandardDescriptors()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free descriptor: this one, as those below it are open by now.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened > descriptor) {
            ::dup2(opened, descriptor);
            ::close(opened);
        }
    }
}

int runProgram(int argc, char** argv, const std::function<std::unique_ptr<CentralBaseClass>()>& createSystem)
{
    const qint64 startMsecs = QTime::currentTime().msecsSinceStartOfDay();
    // Before any thread writes: a write to a pipe whose reader is gone (standard error read by a log collector
    // or a remote login that closed) fails and is dropped instead of ending the unit. So does a write beyond
    // the file-size limit (a service manager's, with standard error a file): it fails with EFBIG and takes the
    // way of a full volume, with its line and the records kept. An ignored signal stays ignored across exec:
    // the writer of an ending's last lines and the restart's new instance keep SIGXFSZ so, which is wanted;
    // the other programs the unit starts begin with SIGPIPE's default action again, as QProcess puts it back in
    // the child (CommandRunner::startDetached, which the restart uses, does so itself).
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int number : {SIGPIPE, SIGXFSZ}) {
        if (::sigaction(number, &ignore, nullptr) != 0)
            qDebug().noquote() << QStringLiteral("Signal %1 not ignored: %2").arg(number).arg(qt_error_string(errno));
    }
    // Before the first thread: each thread's stack is bounded whatever the shell's stack limit, and the threads
    // share two heaps instead of reserving 64 MB of address space each. A bound not taken says so in one line
    // (the stacks' in ThreadStart::boundStacks), and the unit runs without it.
    ThreadStart::boundStacks();
    // Every thread of the unit waits in Qt's own event loop rather than GLib's: a watch wakes its threads about
    // a hundred times a second (pings, frames, records), and GLib's loop does more at each wake; in a watch the
    // unit spends about a twentieth less. Read when the application and each thread start; given in the
    // environment beforehand, it stays as given.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    if (!FreedMemoryReturn::boundArenas() && heapsHaveArenas)
        qDebug().noquote() << QStringLiteral("Heaps not bounded to %1 arenas: the allocator refused the bound; each "
                                             "thread may reserve 64 MB of address space")
                                  .arg(FreedMemoryReturn::arenas);
    // Every line of the program, Qt's own from the start too, is queued for standard error and written by a
    // thread of its own: a console or log collector that stops reading never holds a thread of the program.
    StandardErrorWriter::install();
    // An allocation that fails for good ends the unit with a line and the queued lines handed over.
    OutOfMemory::install();
    // A fault of the unit's own ends it by its signal as before, with a line naming it and the queued lines.
    CrashEnding::install();
    // Images and buffers of a megabyte, freed by the second, would otherwise leave the heap holding what they
    // took: the unit's memory would grow over a voyage.
    FreedMemoryReturn::mapLargeBlocks();
    // One unit per working folder: a second start leaves before it opens a socket or writes a file, once an
    // instance that is ending (the restart's old process) has had its time. The lock is held until the process
    // ends (the object is never deleted, and stays reachable for the leak check); a folder that cannot be locked
    // leaves the unit unguarded, with a line.
    static WorkingFolderLock* const folderLock = new WorkingFolderLock;
    const WorkingFolderLock::Outcome locking = folderLock->take(WorkingFolderLock::waitMs);
    if (locking != WorkingFolderLock::Outcome::Taken)
        qDebug().noquote() << folderLock->line(locking, WorkingFolderLock::waitMs);
    if (locking == WorkingFolderLock::Outcome::HeldByAnother)
        return secondInstanceExitCode;
    // Qt's own options (a board's "-platform linuxfb") leave the command line here; a restart passes them on.
    const std::vector<char*> given(argv, argv + argc);
    QApplication application(argc, argv);
    globalQtOptions() = takenByTheApplication(given, argc, argv);
    // Debug lines caused by received input are limited from here on, whichever file writes them.
    ReceivedInputLineFilter::install();
    struct FilterRemoval {
        ~FilterRemoval() { ReceivedInputLineFilter::uninstall(); }
    } filterRemoval;
    // SIGTERM, SIGINT and SIGHUP quit the event loop: what is held back is written as on any other quit.
    // Once the object is gone they stay ignored, so that the process still ends with its own exit code.
    TerminationSignals termination(TerminationSignals::Afterwards::StayIgnored);
    // The free pages the heaps keep between blocks still in use go back to the system now and then.
    QTimer memoryReturn;
    memoryReturn.setObjectName(QStringLiteral("memoryReturnTimer"));
    QObject::connect(&memoryReturn, &QTimer::timeout, [] { FreedMemoryReturn::trim(); });
    memoryReturn.start(FreedMemoryReturn::trimIntervalMs);
    // The pool's threads are all made now, before a job needs one: a job left with a thread that was never made
    // would not run, and the pool would never be done.
    const int exitCode = ThreadStart::reservePool()
                             ? runSystem(argc, argv, createSystem, application, termination, startMsecs)
                             : ThreadStart::exitCode;
    // A job on the pool (a stored setup, a file written in the background) may still write, also debug lines
    // through the filter: the signal handling and the filter stay until it is done. The application would
    // wait for it without bound, after both had gone; a job that does not end in time is left to the end of
    // the process.
    if (!ProgramEnding::waitForPool()) {
        TerminationSignals::writeIgnoredCount();
        PlatformLayer::exitProcess(exitCode);
    }
    return exitCode;
}
