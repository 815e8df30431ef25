#ifndef THREADSTART_H
#define THREADSTART_H

#include <QByteArray>
#include <QString>
#include <QThread>

// Starts the program's threads and tells whether each one runs. The system refuses a thread at a process or
// task limit, or when the address space is used up; Qt's start then gives no result. A thread that did not
// start writes one line, which names it, the system's reason and what its owner does without it:
//   Thread not started: <name>: <reason>; <consequence>
// and its owner never hands it an object or a call.
//
// The global thread pool makes its threads when jobs come and tells nobody when it cannot: reservePool() makes
// all of them at the start, checks that they run and keeps them for the program's life.
//
// Tests refuse named threads: the environment variable ECHO_THREAD_START_FAILS, read once, lists whole thread
// names separated by commas; such a thread is never made, and its line says that the variable refused it
// (refusedByVariable), so that a variable left in a service file reads as what it is, not as a limit of the system.
//
// Every thread takes stackBytes of address space for its stack, whatever the stack limit of the shell that
// started the program (which the C library would otherwise give each thread): boundStacks() makes that the
// default of every thread made after it, Qt's, the pool's and plain ones alike.
//
// The system keeps systemNameBytes of a thread's name (the out-of-memory line, ps and top show those): a thread
// started here is given systemName(), which keeps what tells threads of one kind apart, where Qt would cut the
// name at that length.
//
// Each thread the program starts goes through here, and its result is used: the compiler warns of a start whose
// result is dropped, and tests/core/tst_threadstart.cpp finds such a start and starts made elsewhere.
class ThreadStart
{
public:
    // The exit code of a program that cannot run without a thread that did not start: a supervisor starts it
    // anew.
    static constexpr int exitCode = 3;
    // The threads of the global pool, all made at the start: the owners that may have a job at once (a file
    // written for the noise self-test, a stick's first read, a stored setup, the long-term files of the two
    // channels); a further job waits for one of them.
    static constexpr int poolThreads = 4;
    // How long the start waits for the pool's threads to run.
    static constexpr int poolRunWaitMs = 10000;
    // The stack of every thread, in bytes.
    static constexpr int stackBytes = 2 * 1024 * 1024;

    // Thrown where a thread the program cannot do without did not start; the program ends through its ending
    // with exitCode.
    struct Essential
    {
        QString name;
    };

    // Starts the thread, named name, at that priority; true when it runs. Otherwise writes the line above.
    [[nodiscard]] static bool start(QThread* thread, const QString& name, QThread::Priority priority, const QString& consequence);
    // Makes and checks the global pool's poolThreads threads, which never expire; the pool makes no other. False,
    // with the line above named "Thread pool", when one of them does not run.
    [[nodiscard]] static bool reservePool();
    // False once reservePool() found a thread of the pool not running: the pool never counts as done then.
    static bool poolComplete();

    // Makes stackBytes the stack of every thread made from now on; false, with a line, when the C library does
    // not take it. Called first in the program, before any thread is made.
    static bool boundStacks();

    // The bytes of a thread's name the system keeps.
    static constexpr int systemNameBytes = 15;
    // The name as the system keeps it: the name itself when it fits. Otherwise a number that ends it (a channel's)
    // is kept, the short words before it (as "of") are left out and the last word cut to fit, with a full stop
    // ("Print job of channel 2" is "Print job ch. 2"); a name without such a number is cut as the system would.
    static QByteArray systemName(const QString& name);

    // Whether the tests refuse the thread of that name.
    static bool refusedForTests(const QString& name);
    // The reason in the line of a thread the tests refused.
    static QString refusedByVariable();
    // The line above, with its line feed; the reason is refusedByVariable() for a thread the tests refuse, which
    // is never made.
    static QByteArray notStartedLine(const QString& name, const QString& reason, const QString& consequence);
};

#endif // THREADSTART_H
