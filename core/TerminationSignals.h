#ifndef TERMINATIONSIGNALS_H
#define TERMINATIONSIGNALS_H

#include <QObject>

class QSocketNotifier;

// Ends the application orderly when the process receives SIGTERM, SIGINT or SIGHUP (a closed terminal or
// remote login): the event loop is quit as by QCoreApplication::quit(), so exec() returns 0, aboutToQuit is
// emitted and the program's objects are destroyed in their order, and what they hold back (settings saves,
// log records) is written. The handler only keeps the signal's number and writes it into a pipe; the thread
// that creates the object reads the pipe through a socket notifier and writes "Ending on signal <number>",
// with the number the handler kept: bytes that something else wrote into the pipe end nothing. A signal that
// is read while no event loop runs (during the start-up) is only kept: see received(). Every further signal
// while the object lives is ignored, so that it cannot cut the ending short (the program keeps the object
// until the work on the thread pool is done). The handler only counts those: however many come, one line
//   "Already ending: signals ignored: <total> (signal <number>: <count>, ...)"
// (the signals that came, in the order SIGTERM, SIGINT, SIGHUP) is queued for standard error (StandardErrorWriter)
// when the counting ends, so that a storm of signals cannot fill standard error nobody reads and block the
// program's threads in their writes. One object at a time.
class TerminationSignals : public QObject
{
public:
    // What the handled signals do once the object is destroyed.
    enum class Afterwards {
        // Their former actions come back, and the destructor writes the line: for a test or a caller that goes
        // on running.
        RestoreFormerActions,
        // They stay ignored and counted until the process ends, and the line is written when the process
        // exits (or by writeIgnoredCount()): for the program, whose ending goes on after the object (the
        // application and the static objects are destroyed), so that its exit code stands. A handler rather
        // than SIG_IGN, so that a program started afterwards gets the default actions.
        StayIgnored
    };

    explicit TerminationSignals(Afterwards afterwards = Afterwards::RestoreFormerActions, QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The number of the signal read, 0 while none was.
    int received() const { return signalNumber; }
    // The number of the first signal the handler took, read or not (a loop that is blocked reads nothing);
    // 0 while none came since the object was made, and once it is destroyed.
    static int arrived();
    // Writes the line of the signals ignored since it was last written, if any came: for an ending that
    // leaves without the process's exit handlers (PlatformLayer::exitProcess).
    static void writeIgnoredCount();

private:
    void readPipe();

    const Afterwards afterwards;
    QSocketNotifier* notifier = nullptr;
    int signalNumber = 0;
};

#endif // TERMINATIONSIGNALS_H
