#include "core/Watchdog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThread>
#include <QTimer>

#include "core/ApplicationClock.h"
#include "core/FolderMaker.h"
#include "core/PlatformLayer.h"
#include "core/RegularFile.h"
#include "core/StandardErrorWriter.h"
#include "core/WatchdogSingletonWrapper.h"
#include "core/WatchdogTimer.h"
#include "core/WholeFileSave.h"

namespace {
const QString stars(25, QLatin1Char('*'));
const QString crlf = QStringLiteral("\r\n");

// Latin digits and the C locale's month name, as the communication logs' stamps, whatever the system locale.
QString reportTime(const QDateTime& dateTime)
{
    return QLocale::c().toString(dateTime, QStringLiteral("dd MMM yyyy (hh:mm:ss)"));
}
}

Watchdog::Watchdog(QObject* parent)
    : QObject(parent)
    , checkTimer(new QTimer(this))
    , reportFolder(QStringLiteral("Watchdog_Info/"))
    , reportFileName(QStringLiteral("Info.txt"))
{
    qRegisterMetaType<QThread*>("QThread*");
    FolderMaker::make(reportFolder);
    checkTimer->setObjectName(QStringLiteral("watchdogCheckTimer"));
    checkTimer->setInterval(checkPeriodMs);
    connect(checkTimer, &QTimer::timeout, this, QOverload<>::of(&Watchdog::checkThreads));
    checkTimer->start();
}

Watchdog::~Watchdog()
{
    WatchdogSingletonWrapper::instance()->withdraw(this);
    // Each timer lives on its watched thread and is deleted there: at once when that thread runs its loop or
    // finishes, and for the main thread when its owner delivers the pending deletions at shutdown.
    for (WatchdogTimer* timer : qAsConst(timers))
        timer->deleteLater();
}

// A timer moved to another thread while it runs is handed over with a list that Qt loses when that thread ends
// before its loop takes the timer up; a timer started there by a queued call leaves nothing behind.
void Watchdog::moveToWatchdogThread(QThread* thread)
{
    const bool checking = checkTimer->isActive();
    checkTimer->stop();
    moveToThread(thread);
    if (checking)
        QMetaObject::invokeMethod(checkTimer, QOverload<>::of(&QTimer::start), Qt::QueuedConnection);
}

void Watchdog::setSoftwareVersion(const QString& version)
{
    softwareVersion = version;
}

int Watchdog::remainingCheckTime() const
{
    return checkTimer->remainingTime();
}

void Watchdog::registerThread(QThread* thread, uint kick_interval_msecs, uint timeout_interval_msecs,
                              QString thread_name)
{
    qDebug().noquote() << "Watchdog register thread: " + thread_name;
    checkThreads(checkPeriodMs - remainingCheckTime());
    checkTimer->start();

    auto* timer = new WatchdogTimer;
    connect(timer, &QTimer::timeout, timer, [timer] { emit timer->timeoutFromThread(QThread::currentThread()); });
    // Started by its own thread (see moveToWatchdogThread).
    timer->moveToThread(thread);
    QMetaObject::invokeMethod(timer, [timer, kick_interval_msecs] { timer->start(int(kick_interval_msecs)); },
                              Qt::QueuedConnection);
    connect(timer, &WatchdogTimer::timeoutFromThread, this, &Watchdog::kickFromThread);

    // A second registration replaces the first; its timer no longer kicks.
    if (WatchdogTimer* earlier = timers.value(thread))
        earlier->deleteLater();
    timers.insert(thread, timer);
    elapsed.insert(thread, 0);
    timeouts.insert(thread, timeout_interval_msecs);
    names.insert(thread, thread_name);
}

void Watchdog::unregisterThread(QThread* thread)
{
    if (!elapsed.contains(thread))
        return;
    qDebug().noquote() << "Watchdog UNREGISTER thread: " + names.value(thread);
    elapsed.remove(thread);
    timeouts.remove(thread);
    names.remove(thread);
    if (WatchdogTimer* timer = timers.take(thread))
        timer->deleteLater();
}

void Watchdog::kickFromThread(QThread* thread)
{
    const auto entry = elapsed.find(thread);
    if (entry != elapsed.end())
        *entry = 0;
}

void Watchdog::checkThreads()
{
    checkThreads(-1);
}

void Watchdog::checkThreads(int msesc_count)
{
    const uint increment = msesc_count < 0 ? uint(checkPeriodMs) : uint(msesc_count);
    for (auto entry = elapsed.begin(); entry != elapsed.end(); ++entry) {
        QThread* thread = entry.key();
        if (!thread->isRunning())
            continue;
        *entry += increment;
        if (*entry > timeouts.value(thread)) {
            reportStuckThread(thread);
            return;
        }
    }
}

void Watchdog::reportStuckThread(QThread* thread)
{
    // The lines below are kept even when standard error is not read; nothing here waits for them.
    StandardErrorWriter::startEnding();
    const QString path = reportFolder + reportFileName;
    QString oldContent;
    RegularFile oldFile(path);
    if (oldFile.open(QIODevice::ReadOnly) == RegularFile::Opening::Opened)
        oldContent = QString::fromUtf8(oldFile.device().readAll());
    oldFile.close();

    const QString name = names.value(thread);
    qDebug().noquote() << "THREAD STUCK: " + name;
    const QString entry = crlf + crlf + stars + crlf
        + QStringLiteral("System date-time: ") + reportTime(QDateTime::currentDateTime())
        + crlf + QStringLiteral("App date-time (UTC): ") + reportTime(currentUtcDateTime())
        + crlf + QStringLiteral("Software version: ") + softwareVersion
        + crlf + QStringLiteral("Thread name: ") + name
        + crlf + stars;

    QString problem;
    if (WholeFileSave::save(path, (oldContent + entry).toUtf8(), RegularFile::Links::Refused, &problem)
        != WholeFileSave::Outcome::Saved)
        qDebug().noquote() << "Watchdog report not written: " + path + ": " + problem;
    qDebug().noquote() << "WATCHDOG: KILL APP!!!";
    PlatformLayer::exitProcess(1);
}
