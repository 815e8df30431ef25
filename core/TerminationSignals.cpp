#include "core/TerminationSignals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
const int handledSignals[] = {SIGTERM, SIGINT};
int pipeEnds[2] = {-1, -1};
struct sigaction formerActions[2];

void onSignal(int number)
{
    const int savedErrno = errno;
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    for (const int handled : handledSignals)
        sigaction(handled, &byDefault, nullptr);
    const char byte = char(number);
    // A full pipe already holds a signal to read.
    const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    Q_UNUSED(written)
    errno = savedErrno;
}
}

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qDebug().noquote() << "TerminationSignals: no pipe:" << qt_error_string(errno);
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        sigaction(handledSignals[i], &action, &formerActions[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    for (int i = 0; i < 2; ++i)
        sigaction(handledSignals[i], &formerActions[i], nullptr);
    delete notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPipe()
{
    char byte = 0;
    bool readAny = false;
    while (::read(pipeEnds[0], &byte, 1) == 1)
        readAny = true;
    if (!readAny || signalNumber != 0)
        return;
    signalNumber = byte;
    qDebug().noquote() << "Ending on signal" << signalNumber;
    // quit() ends only a running event loop; a signal read before the loop runs is left to the caller.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}
