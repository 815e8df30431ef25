#include "core/ThreadStart.h"

#include <QDebug>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <cstring>
#include <memory>
#include <pthread.h>

#include "core/AlternateSignalStack.h"

namespace {
// Qt's line when the system refuses a thread, followed by " (<reason>)".
const char* const creationError = "QThread::start: Thread creation error";

// The handler that was in place before a start, while a start goes on.
std::atomic<QtMessageHandler> handlerBeforeStart{nullptr};
// Where the starting thread keeps the reason Qt gave, while it starts a thread.
thread_local QString* creationErrorReason = nullptr;
// One start at a time puts its handler in place.
QMutex threadStartMutex;
std::atomic<bool> poolMissingThread{false};

// Takes the reason out of Qt's line on the starting thread, which the line above then replaces; every other
// message goes on as before.
void takeCreationError(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (creationErrorReason && message.startsWith(QLatin1String(creationError))) {
        const int open = message.indexOf(QLatin1String(" ("), int(std::strlen(creationError)));
        *creationErrorReason = open >= 0 && message.endsWith(QLatin1Char(')')) ? message.mid(open + 2, message.size() - open - 3)
                                                                      : message;
        return;
    }
    if (const QtMessageHandler next = handlerBeforeStart.load())
        next(type, context, message);
}

// The reason Qt gave for a thread it could not make during start(), or a null text.
template <typename Start>
QString reasonOfFailedStart(Start start)
{
    QMutexLocker lock(&threadStartMutex);
    QString reason;
    creationErrorReason = &reason;
    handlerBeforeStart.store(qInstallMessageHandler(takeCreationError));
    start();
    qInstallMessageHandler(handlerBeforeStart.load());
    creationErrorReason = nullptr;
    return reason;
}

const QStringList& refusedNames()
{
    static const QStringList names =
        QString::fromLocal8Bit(qgetenv("ECHO_THREAD_START_FAILS")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return names;
}
} // namespace

bool ThreadStart::start(QThread* thread, const QString& name, QThread::Priority priority, const QString& consequence)
{
    thread->setObjectName(name);
    // Qt gives the system the object's name, which the system cuts; the short form replaces it on the thread
    // itself, before the thread does anything else.
    const QByteArray shortName = systemName(name);
    const auto naming = std::make_shared<QMetaObject::Connection>();
    *naming = QObject::connect(thread, &QThread::started, thread, [shortName, naming] {
        ::pthread_setname_np(::pthread_self(), shortName.constData());
        QObject::disconnect(*naming);
    }, Qt::DirectConnection);
    // The stack of the crash ending's handler, so that this thread's stack overflowing is named too; both run on
    // the thread. Connected once for a thread started here again (a port's polling thread, the transceiver's).
    static const char* const stackFollowed = "alternateSignalStackFollowed";
    if (!thread->property(stackFollowed).toBool()) {
        thread->setProperty(stackFollowed, true);
        QObject::connect(thread, &QThread::started, thread, &AlternateSignalStack::addThreadStack,
                         Qt::DirectConnection);
        QObject::connect(thread, &QThread::finished, thread, &AlternateSignalStack::removeThreadStack,
                         Qt::DirectConnection);
    }
    if (refusedForTests(name)) {
        qWarning().noquote() << QString::fromLocal8Bit(notStartedLine(name, QString(), consequence).chopped(1));
        return false;
    }
    QString reason = reasonOfFailedStart([&] { thread->start(priority); });
    // A thread that has done its work already has finished; one that was never made has not.
    if (reason.isNull() && (thread->isRunning() || thread->isFinished()))
        return true;
    if (reason.isNull())
        reason = QStringLiteral("no reason given");
    qWarning().noquote() << QString::fromLocal8Bit(notStartedLine(name, reason, consequence).chopped(1));
    return false;
}

bool ThreadStart::reservePool()
{
    const QString name = QStringLiteral("Thread pool");
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(poolThreads);
    // Each thread takes one of these jobs, which hold it until all run: no job can go to a thread already made.
    struct Gate
    {
        QSemaphore running;
        QSemaphore released;
    };
    const auto gate = std::make_shared<Gate>();
    int started = 0;
    QString reason;
    while (started < poolThreads && reason.isNull()) {
        if (refusedForTests(name)) {
            reason = refusedByVariable();
            break;
        }
        // A job whose thread was not made stays with that thread, which the pool counts as busy for good.
        reason = reasonOfFailedStart([&] {
            pool->start([gate] {
                gate->running.release();
                gate->released.acquire();
            });
        });
        if (reason.isNull())
            ++started;
    }
    const bool running = gate->running.tryAcquire(started, poolRunWaitMs);
    gate->released.release(poolThreads);
    if (reason.isNull() && !running)
        reason = QStringLiteral("not running after %1 ms").arg(poolRunWaitMs);
    if (reason.isNull())
        return true;
    poolMissingThread = true;
    qWarning().noquote() << QString::fromLocal8Bit(
        notStartedLine(name, reason, QStringLiteral("the program ends with code %1").arg(exitCode)).chopped(1));
    return false;
}

bool ThreadStart::poolComplete()
{
    return !poolMissingThread.load();
}

bool ThreadStart::boundStacks()
{
    pthread_attr_t attributes;
    int error = ::pthread_getattr_default_np(&attributes);
    if (error == 0) {
        error = ::pthread_attr_setstacksize(&attributes, stackBytes);
        if (error == 0)
            error = ::pthread_setattr_default_np(&attributes);
        ::pthread_attr_destroy(&attributes);
    }
    if (error != 0)
        qWarning().noquote() << QStringLiteral("Thread stacks not bounded to %1 bytes: %2")
                                    .arg(stackBytes)
                                    .arg(QString::fromLocal8Bit(std::strerror(error)));
    return error == 0;
}

QByteArray ThreadStart::systemName(const QString& name)
{
    const QByteArray whole = name.toLocal8Bit();
    if (whole.size() <= systemNameBytes)
        return whole;
    QList<QByteArray> words = whole.split(' ');
    bool numbered = false;
    words.last().toULongLong(&numbered);
    if (!numbered || words.size() < 2 || words.last().size() + 2 > systemNameBytes)
        return whole.left(systemNameBytes);
    const QByteArray number = words.takeLast();
    const int room = systemNameBytes - number.size() - 1;
    for (int at = words.size() - 1; at > 0 && words.join(' ').size() > room; --at) {
        if (words.at(at).size() <= 2)
            words.removeAt(at);
    }
    const QByteArray head = words.join(' ');
    QByteArray shortened = head.left(room);
    // A word cut short ends with a full stop.
    if (head.size() > room && head.at(room) != ' ' && room >= 2 && shortened.at(room - 1) != ' '
        && shortened.at(room - 2) != ' ')
        shortened[room - 1] = '.';
    return shortened.trimmed() + ' ' + number;
}

bool ThreadStart::refusedForTests(const QString& name)
{
    for (const QString& refused : refusedNames()) {
        if (refused.trimmed() == name)
            return true;
    }
    return false;
}

QString ThreadStart::refusedByVariable()
{
    return QStringLiteral("refused by the test variable ECHO_THREAD_START_FAILS, not by the system");
}

QByteArray ThreadStart::notStartedLine(const QString& name, const QString& reason, const QString& consequence)
{
    return QStringLiteral("Thread not started: %1: %2; %3\n")
        .arg(name, refusedForTests(name) ? refusedByVariable() : reason, consequence)
        .toLocal8Bit();
}
