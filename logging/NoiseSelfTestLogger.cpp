/*
 * Passes self-test results to a rolling file writer and makes the target folder when the storage
 * device appears. Results arriving without the device still go to the writer, but no write is
 * started for them.
 */
#include "logging/NoiseSelfTestLogger.h"

#include <QDebug>
#include <QDir>

#include "core/ESStorageDeviceController.h"
#include "core/FolderMaker.h"
#include "core/ThreadedFileWriter.h"

namespace {
const int maxResultLines = 100;
}

NoiseSelfTestLogger::NoiseSelfTestLogger(ESStorageDeviceController* storage, enum_LogToDevice device,
                                         const QString& folder, const QString& file_name, QObject* parent)
    : QObject(parent)
    , storageController(storage)
    , writer(new ThreadedFileWriter(this))
    , device(device)
    , folder(folder)
    , fileName(file_name)
{
    writer->setRolling(true);
    writer->setMaxLines(maxResultLines);
    writer->setFileName(storage->getDevicePath(device) + folder + file_name);
    // The signal reports only later changes, so a device that is already present is handled by
    // this direct call.
    devicePresenceChanged(device, storage->isDevicePresent(device));
    connect(storage, &ESStorageDeviceController::esDevicePresenceChanged, this,
            &NoiseSelfTestLogger::devicePresenceChanged);
}

void NoiseSelfTestLogger::devicePresenceChanged(enum_LogToDevice dev, bool present)
{
    if (dev != device || !present)
        return;
    const QString path = QDir(storageController->getDevicePath(device) + folder).absolutePath();
    qDebug().noquote() << "DIR : " + path;
    FolderMaker::make(path);
}

void NoiseSelfTestLogger::logTestResults(QString res)
{
    // Asked once, so that reading and writing follow the same answer.
    const bool present = storageController->isDevicePresent(device);
    // Loads the lines already on the device before the first append, so the new result continues
    // the file instead of replacing it.
    if (writer->isEmpty() && present)
        writer->readFromFile();
    writer->appendLine(res);
    if (present)
        writer->writeToFile();
}
