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
// Tests refuse named threads: the environment variable ECHO_THREAD_START_FAILS, read once, lists thread names
// (or their beginnings) separated by commas; such a start fails as at the system's task limit, with EAGAIN.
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

    // Thrown where a thread the program cannot do without did not start; the program ends through its ending
    // with exitCode.
    struct Essential
    {
        QString name;
    };

    // Starts the thread, named name, at that priority; true when it runs. Otherwise writes the line above.
    static bool start(QThread* thread, const QString& name, QThread::Priority priority, const QString& consequence);
    // Makes and checks the global pool's poolThreads threads, which never expire; the pool makes no other. False,
    // with the line above named "Thread pool", when one of them does not run.
    static bool reservePool();
    // False once reservePool() found a thread of the pool not running: the pool never counts as done then.
    static bool poolComplete();

    // Whether the tests refuse the thread of that name.
    static bool refusedForTests(const QString& name);
    // The line above, with its line feed.
    static QByteArray notStartedLine(const QString& name, const QString& reason, const QString& consequence);
};

#endif // THREADSTART_H
