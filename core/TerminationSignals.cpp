#include "core/TerminationSignals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QThread>

#include "core/StandardErrorWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int handledCount = 3;
const int handledSignals[handledCount] = {SIGTERM, SIGINT, SIGHUP};
int pipeEnds[2] = {-1, -1};
struct sigaction formerActions[handledCount];
// The first signal's number: set by the handler on whichever thread takes it, read by the GUI thread.
std::atomic<int> ending{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");

// The signals ignored since the last count was written, per handled signal (in the order of handledSignals).
// A signal handler may only add to them; a line per signal could fill standard error when nobody reads it
// (a pipe of a log collector that stalls) and then block every thread that writes there.
std::atomic<unsigned> ignoredCounts[handledCount];
static_assert(std::atomic<unsigned>::is_always_lock_free, "a signal handler may only use lock-free atomics");

void countIgnored(int number)
{
    for (int i = 0; i < handledCount; ++i) {
        if (handledSignals[i] == number)
            ignoredCounts[i].fetch_add(1, std::memory_order_relaxed);
    }
}

// The handler once the program's object is gone.
void onSignalAfterwards(int number)
{
    countIgnored(number);
}

void onSignal(int number)
{
    const int savedErrno = errno;
    int none = 0;
    if (!ending.compare_exchange_strong(none, number)) {
        countIgnored(number);
    } else {
        const char byte = char(number);
        // A full pipe already holds a signal to read.
        const ssize_t written = ::write(pipeEnds[1], &byte, 1);
        Q_UNUSED(written)
    }
    errno = savedErrno;
}

// One handler at a time: a second signal waits until the first has written its byte or counted.
struct sigaction handlerAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int handled : handledSignals)
        sigaddset(&action.sa_mask, handled);
    action.sa_flags = SA_RESTART;
    return action;
}
}

TerminationSignals::TerminationSignals(Afterwards afterwards, QObject* parent)
    : QObject(parent)
    , afterwards(afterwards)
{
    // Started before the count's exit handler is registered, the writer finishes after the count is queued.
    StandardErrorWriter::start();
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qDebug().noquote() << "TerminationSignals: no pipe:" << qt_error_string(errno);
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    ending = 0;
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    const struct sigaction action = handlerAction(onSignal);
    for (int i = 0; i < handledCount; ++i)
        sigaction(handledSignals[i], &action, &formerActions[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    // The program's signals go from the one handler straight to the other, never back to their default action.
    const struct sigaction ignoring = handlerAction(onSignalAfterwards);
    for (int i = 0; i < handledCount; ++i) {
        sigaction(handledSignals[i], afterwards == Afterwards::StayIgnored ? &ignoring : &formerActions[i],
                  nullptr);
    }
    if (afterwards == Afterwards::StayIgnored) {
        // The count goes on until the process ends.
        static const bool registered = std::atexit(TerminationSignals::writeIgnoredCount) == 0;
        Q_UNUSED(registered)
    } else {
        writeIgnoredCount();
    }
    delete notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    ending = 0;
}

int TerminationSignals::arrived()
{
    return ending;
}

void TerminationSignals::writeIgnoredCount()
{
    unsigned counts[handledCount];
    unsigned total = 0;
    for (int i = 0; i < handledCount; ++i) {
        counts[i] = ignoredCounts[i].exchange(0, std::memory_order_relaxed);
        total += counts[i];
    }
    if (total == 0)
        return;
    QByteArray line = "Already ending: signals ignored: " + QByteArray::number(total) + " (";
    const char* separator = "";
    for (int i = 0; i < handledCount; ++i) {
        if (counts[i] == 0)
            continue;
        line += separator + QByteArray("signal ") + QByteArray::number(handledSignals[i]) + ": "
            + QByteArray::number(counts[i]);
        separator = ", ";
    }
    line += ")\n";
    // Past the debug stream, whose handler may be gone at the process's end, but never waiting for a standard
    // error that nobody reads: the restart writes the line from the watched main thread.
    StandardErrorWriter::write(line);
}

void TerminationSignals::readPipe()
{
    // The bytes only wake the thread: the number is the one the handler took. Bytes that something else wrote
    // into the pipe (as a line for standard error, when the process was started without it and the pipe took
    // its descriptor) are no signal.
    char bytes[64];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    const int number = ending;
    if (number == 0 || signalNumber != 0)
        return;
    signalNumber = number;
    qDebug().noquote() << "Ending on signal" << signalNumber;
    // quit() ends only a running event loop; a signal read before the loop runs is left to the caller.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}
