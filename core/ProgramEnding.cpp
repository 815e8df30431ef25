/*
 * Tells listeners to write what they hold back, either on aboutToQuit or on a direct call, and
 * separately waits a limited time for the global thread pool. The single object carries the signal
 * for both ways.
 */
#include "core/ProgramEnding.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QThreadPool>

#include "core/ThreadStart.h"

ProgramEnding* ProgramEnding::instance()
{
    static QPointer<ProgramEnding> ending;
    // The QPointer becomes null when the application deletes its child, so a later call makes a
    // new object instead of returning a dangling one.
    if (!ending)
        ending = new ProgramEnding(QCoreApplication::instance());
    return ending;
}

ProgramEnding::ProgramEnding(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ProgramEnding::writeHeldBack);
}

void ProgramEnding::writeHeldBack()
{
    emit instance()->beforeEnding();
}

bool ProgramEnding::waitForPool(int milliseconds)
{
    // A thread of the pool that was never made counts as busy for good.
    if (!ThreadStart::poolComplete()) {
        qDebug().noquote() << QStringLiteral("Not waiting for the thread pool: one of its threads never ran");
        return false;
    }
    QThreadPool* pool = QThreadPool::globalInstance();
    const int running = pool->activeThreadCount();
    // The thread count says nothing of jobs still queued; waitForDone(0) confirms without waiting
    // that none are left.
    if (running == 0 && pool->waitForDone(0))
        return true;
    qDebug().noquote() << QStringLiteral("Waiting at most %1 ms for the work on the thread pool (%2 running)")
                              .arg(milliseconds)
                              .arg(running);
    if (pool->waitForDone(milliseconds))
        return true;
    // Counted again, as some jobs may have ended during the wait.
    qDebug().noquote() << QStringLiteral("Ending with work still running on the thread pool (%1 running)")
                              .arg(pool->activeThreadCount());
    return false;
}
