#ifndef APPLICATIONRESTART_H
#define APPLICATIONRESTART_H

#include <QString>
#include <QStringList>

// The human-readable name of the network interface the program works on; empty until start-up sets it.
QString& globalNetworkInterfaceName();

// The window options the running instance was started with ("maximize-window", "frameless-window"); the
// start-up records them once the interface is chosen.
struct WindowOptions
{
    bool maximize = false;
    bool frameless = false;
};
WindowOptions& globalWindowOptions();

// Qt's own options the running instance was started with, each followed by its value where it takes one, in
// their order (as "-platform", "linuxfb:fb=/dev/fb0", "-reverse"); the start-up records what the application
// took from the command line.
QStringList& globalQtOptions();

// Starts a new instance of the program on the interface, with a loading notice and the window options and
// Qt's own options this instance was started with, and ends this one:
//   "<program>" spec-net-interface "<interface>" load-msg "Restarting application with new system type..."
//   [maximize-window] [frameless-window] [Qt's options]
// (the logged line puts an empty argument, or one with a blank, in double quotes).
// Before the new instance starts, what is held back is written (ProgramEnding::writeHeldBack: among it the
// files of the running print jobs, waited for at most ProgramEnding::printWaitMs) and the work on the thread
// pool is given at most ProgramEnding::poolWaitMs to finish, less when the writes took so long that the
// restart would meet the main thread's watchdog (RestartWaits). A termination signal that came in the
// meantime (TerminationSignals) ends the program with status 0 instead, without a new instance, writing
// "Restart dropped: ending on signal <number>". Ends with status 0, or with status 1 when the new instance
// could not be started.
void restartApplicationWithNewSystemType(const QString& interfaceName);

// The restart waits inside the event loop, where the main thread's watchdog counts: the pool's wait ends at the
// latest when only roomMs is left of MainThreadWatchdog::longestWaitMs, however long the writes before it took.
// Held at compile time: the print jobs' wait (ProgramEnding::printWaitMs), the other writes on
// ProgramEnding::beforeEnding at their allowance, the room and still a little time for the pool fit in it.
struct RestartWaits
{
    // The longest the writes on beforeEnding besides the print jobs' take, measured: every communication log at
    // the largest its bounds allow replaced whole (CommunicationsLogging::flushLogsToFiles) on a volume writing
    // 4 MB/s, and every setup file held back (CoalescedSetupWriter::flush) on flash taking 30 ms a file
    // (tests/core/bench_endingwrites.cpp).
    static constexpr int heldBackWritesMs = 8500;
    // What the pool is given at the least, when the writes took their whole allowance.
    static constexpr int leastPoolWaitMs = 500;
    // For a kick or a check a little late, the start of the new instance and the exit's wait for standard error.
    static constexpr int roomMs = 1000;
    // Of the room, what the exit's wait for standard error may take at the longest
    // (StandardErrorWriter::longestFinishMs); the rest is for the late kick or check and the new instance's start.
    static constexpr int standardErrorShareMs = 600;
};

// 2 when the first word of the system-type settings file holds "EmlVp1SelectedSystemType=2" (any case),
// otherwise 1.
int readSelectedSystemType();

#endif // APPLICATIONRESTART_H
