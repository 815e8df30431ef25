#ifndef TERMINATIONSIGNALS_H
#define TERMINATIONSIGNALS_H

#include <QObject>

class QSocketNotifier;

// Ends the application orderly when the process receives SIGTERM, SIGINT or SIGHUP (a closed terminal or
// remote login): the event loop is quit as by QCoreApplication::quit(), so exec() returns 0, aboutToQuit is
// emitted and the program's objects are destroyed in their order, and what they hold back (settings saves,
// log records) is written. The handler only writes the signal's number into a pipe; the thread that creates
// the object reads the pipe through a socket notifier and writes "Ending on signal <number>". A signal that
// is read while no event loop runs (during the start-up) is only kept: see received(). Every further signal
// while the object lives is ignored, so that it cannot cut the ending short (the program keeps the object
// until the work on the thread pool is done); the handler writes "Already ending: signal <number> ignored"
// to standard error for each. One object at a time; it puts the former actions back when destroyed.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The number of the signal read, 0 while none was.
    int received() const { return signalNumber; }
    // The number of the first signal the handler took, read or not (a loop that is blocked reads nothing);
    // 0 while none came since the object was made, and once it is destroyed.
    static int arrived();

private:
    void readPipe();

    QSocketNotifier* notifier = nullptr;
    int signalNumber = 0;
};

#endif // TERMINATIONSIGNALS_H
