#ifndef HISTORYCONTAINERFIXTURE_H
#define HISTORYCONTAINERFIXTURE_H

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <memory>

#include "core/SpawnedProcess.h"
#include "KeptTemporaryDir.h"
#include "core/ESStorageDeviceController.h"
#include "core/PlatformLayer.h"
#include "logging/ESLoggingDeviceController.h"
#include "logging/HistoryFileController.h"
#include "logging/HistoryLoggerContainer.h"

// What a history container needs around it: a board root for the ordinal file and a logging device that
// is a folder of the working folder W ("W/device"). Tests run in W and put the download stub there.
struct HistoryContainerFixture
{
    HistoryContainerFixture()
    {
        PlatformLayer::setRootFolder(root.path());
        QDir().mkpath(devicePath());
        storage.setDevicePath(devicePath());
        device.reset(new ESLoggingDeviceController(&storage, Internal, Loop));
    }
    ~HistoryContainerFixture()
    {
        device.reset();
        PlatformLayer::setRootFolder(QStringLiteral("/"));
    }

    static QString devicePath() { return QDir::currentPath() + QStringLiteral("/device"); }
    QString ordinalFile() const { return root.path() + QStringLiteral("/opt/Logging_Ordinal_Number/Current_Ordinal_Number"); }

    KeptTemporaryDir root;
    ESStorageDeviceController storage;
    std::unique_ptr<ESLoggingDeviceController> device;
};

namespace HistoryTimers {

// Fires the one active timer of that name below the object as the event loop would, a single-shot timer
// stopped first; false when there is not exactly one.
inline bool fire(QObject* owner, const QString& name, int interval)
{
    const QList<QTimer*> timers = owner->findChildren<QTimer*>(name);
    if (timers.size() != 1 || timers.first()->interval() != interval || !timers.first()->isActive())
        return false;
    if (timers.first()->isSingleShot())
        timers.first()->stop();
    QMetaObject::invokeMethod(timers.first(), "timeout", Qt::DirectConnection);
    return true;
}

// Ends the second within which the new-file downloads of a channel index are paced: a counter raised
// within it is fetched now. False when no such second runs.
inline bool endPaceInterval(HistoryLoggerContainer& container, int channel)
{
    return fire(&container, QStringLiteral("downloadPaceTimerCh%1").arg(channel + 1), 1000);
}

// Lets every running download of the container end, with its handling and the queued reading after it;
// also a run that the end of another one starts.
inline void finishDownloads(HistoryLoggerContainer& container)
{
    for (bool waited = true; waited;) {
        waited = false;
        for (SpawnedProcess* process : container.fileController()->findChildren<SpawnedProcess*>()) {
            if (process->state() != QProcess::NotRunning && process->waitForFinished(30000))
                waited = true;
        }
    }
    QCoreApplication::processEvents();
}

} // namespace HistoryTimers

#endif // HISTORYCONTAINERFIXTURE_H
