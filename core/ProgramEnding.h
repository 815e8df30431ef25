#ifndef PROGRAMENDING_H
#define PROGRAMENDING_H

#include <QObject>

// What every orderly ending of the program does before the process goes, whichever way it ends: the quit of
// the event loop (by the operator or by SIGTERM, SIGINT or SIGHUP) and the restart of the program.
//   writeHeldBack(): emits beforeEnding(), to which whatever holds writes back (the settings writer, the
//                    communication logs) connects its flush. The application's aboutToQuit calls it, and so
//                    does the restart before it starts the new process.
//   waitForPool():   waits, at most poolWaitMs, for the jobs running on the global thread pool (a stored
//                    setup, a file written in the background) and says when some are left.
// The restart makes both calls inside the event loop, where the main thread's watchdog counts: the print jobs'
// wait on beforeEnding (printWaitMs), the other writes there and the pool's wait together stay within
// MainThreadWatchdog::longestWaitMs (RestartWaits in ApplicationRestart.h).
// GUI thread only.
class ProgramEnding : public QObject
{
    Q_OBJECT
public:
    static constexpr int poolWaitMs = 10000;
    // The longest the printing waits on beforeEnding for its jobs to write their files.
    static constexpr int printWaitMs = 3000;

    // Goes with the application; the first call connects it to the application's aboutToQuit.
    static ProgramEnding* instance();

    static void writeHeldBack();
    // True when no job is left on the pool. Writes
    //   "Waiting at most <ms> ms for the work on the thread pool (<n> running)"
    // when there is any, and when the time ran out
    //   "Ending with work still running on the thread pool (<n> running)"
    // False at once, with
    //   "Not waiting for the thread pool: one of its threads never ran"
    // when the pool misses a thread (ThreadStart::poolComplete), whose job would never end.
    static bool waitForPool(int milliseconds = poolWaitMs);

signals:
    void beforeEnding();

private:
    explicit ProgramEnding(QObject* parent);
};

#endif // PROGRAMENDING_H
