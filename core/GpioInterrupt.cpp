/*
 * Runs a thread that sleeps in poll on the open value files and on an eventfd used for waking it.
 * run() calls watch(), which opens the files, waits through the platform layer's waiter and emits
 * the name of each line that signalled. stopWatching() sets a flag and writes to the eventfd; the
 * loop sees the flag and closes its files. run() then resets both, so the thread can be started
 * again.
 */
#include "core/GpioInterrupt.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"

namespace {
// Reading a value file from its start takes the pending edge: the next wait blocks until a new one.
void takeValue(int descriptor)
{
    char value[8];
    if (::lseek(descriptor, 0, SEEK_SET) == 0) {
        while (::read(descriptor, value, sizeof value) > 0) {
        }
    }
}
}

GpioEdgeWaiter::~GpioEdgeWaiter() = default;

bool GpioEdgeWaiter::wait(const QVector<int>& descriptors, int wakeDescriptor, QVector<int>* signalled)
{
    QVector<pollfd> polled;
    for (int descriptor : descriptors)
        polled.append(pollfd{descriptor, POLLPRI | POLLERR, 0});
    // Appended last so that the earlier positions equal the caller's indexes: with two lines the
    // wake-up entry is 2, and the loop below stops at 1.
    polled.append(pollfd{wakeDescriptor, POLLIN, 0});
    int ready = -1;
    do {
        ready = ::poll(polled.data(), nfds_t(polled.size()), -1);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return false;
    for (int i = 0; i < descriptors.size(); ++i) {
        if (polled.at(i).revents & (POLLPRI | POLLERR))
            signalled->append(i);
    }
    return true;
}

GpioInterrupt::GpioInterrupt(QObject* parent)
    : QThread(parent)
    , wakeDescriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

GpioInterrupt::~GpioInterrupt()
{
    // The order matters: the thread must have finished before the eventfd it polls is closed.
    stopWatching();
    wait();
    if (wakeDescriptor >= 0)
        ::close(wakeDescriptor);
}

bool GpioInterrupt::stopWatching()
{
    // The flag is set first, so a thread woken by the write finds it. The loop never reads the
    // eventfd, so a wake-up sent before the wait begins still ends that wait.
    stopping.storeRelease(1);
    if (wakeDescriptor >= 0) {
        const quint64 one = 1;
        const ssize_t written = ::write(wakeDescriptor, &one, sizeof one);
        Q_UNUSED(written)
    }
    return true;
}

// The list has no lock and run() reads it, so change it only while the thread is not running.
void GpioInterrupt::addLine(const GpioLine& line)
{
    lines.append(line);
}

void GpioInterrupt::removeLine(const QString& number)
{
    for (int i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).getNumber() == number)
            lines.removeAt(i);
    }
}

void GpioInterrupt::run()
{
    if (SystemInformation::instance()->isLinux && !stopping.loadAcquire())
        watch();
    // A stop request is used up by the run it ended (or prevented).
    quint64 count = 0;
    // The first read resets the counter and the next one fails because the descriptor is
    // non-blocking, which ends the loop.
    while (wakeDescriptor >= 0 && ::read(wakeDescriptor, &count, sizeof count) > 0) {
    }
    stopping.storeRelease(0);
}

void GpioInterrupt::watch()
{
    if (wakeDescriptor < 0) {
        qDebug().noquote() << "GpioInterrupt - no wake-up descriptor, no line is watched";
        return;
    }
    QVector<int> descriptors;
    watched.clear();
    for (const GpioLine& line : qAsConst(lines)) {
        const QString path = line.valuePath();
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            qDebug().noquote() << "GpioInterrupt - cannot watch " + path;
            continue;
        }
        // A freshly opened sysfs value file polls as ready until it is read; without this the
        // first wait would report an edge that never came.
        takeValue(descriptor);
        descriptors.append(descriptor);
        // Grows in step with descriptors: a file that did not open is in neither, so one index
        // fits both.
        watched.append(line);
    }
    GpioEdgeWaiter* waiter = PlatformLayer::edgeWaiter();
    while (!descriptors.isEmpty() && !stopping.loadAcquire()) {
        QVector<int> signalled;
        if (!waiter->wait(descriptors, wakeDescriptor, &signalled)) {
            qDebug().noquote() << "GpioInterrupt - waiting for edges failed";
            break;
        }
        if (stopping.loadAcquire())
            break;
        for (int index : qAsConst(signalled)) {
            // Taken before the signal, so an edge that comes during the emit stays pending for the
            // next wait. Edges that came before this read merge into one report.
            takeValue(descriptors.at(index));
            emit emitInterrupt(watched.at(index).getName());
        }
    }
    for (int descriptor : qAsConst(descriptors))
        ::close(descriptor);
    watched.clear();
}
