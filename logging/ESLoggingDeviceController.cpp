/*
 * Chooses the folder that logs go to, numbers it with a count kept across restarts, and reports
 * whether the chosen device has room. Changes of device, mode, number or device presence lead to a
 * disk check, which a checker object runs in its own thread. Its answer comes back to
 * diskSpaceAvailabilityChecked, which sets the status LED and emits deviceInfoChanged with the
 * current log path. Only one check is under way at a time; requests made meanwhile are merged into
 * one that follows.
 */
#include "logging/ESLoggingDeviceController.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <limits>

#include "core/ApplicationClock.h"
#include "core/ESStorageDeviceController.h"
#include "core/GpioLine.h"
#include "core/PlatformLayer.h"
#include "core/RegularFile.h"
#include "core/StorageVolume.h"
#include "core/ThreadStart.h"
#include "core/WholeFileSave.h"
#include "logging/DiskSpaceChecker.h"
#include "logging/SharedFolder.h"

namespace {
const qint64 rawDataReservedBytes = 40000000;
const int rawDataFileSizeFactor = 1800;
// Time per state: a full on and off cycle takes one second.
const int statusLedBlinkMs = 500;
}

ESLoggingDeviceController::ESLoggingDeviceController(ESStorageDeviceController* storage, enum_LogToDevice dev,
                                                     enum_LoggingMode mode, QObject* parent,
                                                     StorageVolume* volume)
    : QObject(parent)
    , storage(storage)
    , logsFolderName(QStringLiteral("/Logs"))
    , loggingDevice(dev)
    , ordinalFolder(QStringLiteral("/opt/Logging_Ordinal_Number"))
    , ordinalFileName(QStringLiteral("Current_Ordinal_Number"))
    , loggingMode(mode)
    , rawDataFolderName(QStringLiteral("/Raw_Echo_Data"))
{
    // Arguments that cross threads in queued calls are copied by Qt, which must know their types
    // by name.
    qRegisterMetaType<enum_LogToDevice>("enum_LogToDevice");
    qRegisterMetaType<enum_LoggingMode>("enum_LoggingMode");
    qRegisterMetaType<QList<qint64>>("QList<qint64>");

    checkerThread = new QThread(this);
    checker = new DiskSpaceChecker(getLogsPath(), mode == Loop, int(minimumFreeBytes),
                                   QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (volume)
        checker->setVolume(volume);
    checker->setRawDataPath(getRawDataPath());
    checker->setRawDataReservedBytesMax(rawDataReservedBytes);
    // Without its thread the checker is this object's, on the GUI thread.
    if (ThreadStart::start(checkerThread, QStringLiteral("Disk space checker"), QThread::InheritPriority,
                           QStringLiteral("the disk space is checked on the GUI thread"))) {
        // This works because the checker was created without a parent: Qt does not move an object
        // that has one. It is deleted when its thread finishes.
        checker->moveToThread(checkerThread);
        connect(checkerThread, &QThread::finished, checker, &QObject::deleteLater);
    } else {
        checker->setParent(this);
    }
    connect(checker, &DiskSpaceChecker::diskFullSig, this, &ESLoggingDeviceController::diskSpaceAvailabilityChecked);
    connect(checker, &DiskSpaceChecker::availableBytesCalculated, this,
            &ESLoggingDeviceController::availableBytesCalculatedSlot);

    statusLedTimer = new QTimer(this);
    statusLedTimer->setObjectName(QStringLiteral("status_led_timer"));
    statusLedTimer->setInterval(statusLedBlinkMs);
    connect(statusLedTimer, &QTimer::timeout, this, &ESLoggingDeviceController::changeStatusLed);

    ordinalNumber = 0;
    readCurrentOrdinalNumber();
    createOrdinalNumberFolder();
    // Every start takes a new number: a stored 41 gives 42. The number has to be read before this
    // and the folder created, since the new number is saved at once.
    incrementOrdinalNumber();

    connect(storage, &ESStorageDeviceController::esDevicePresenceChanged, this,
            [this](enum_LogToDevice, bool) { requestDiskCheck(); });
}

ESLoggingDeviceController::~ESLoggingDeviceController()
{
    // quit lets a running check finish and wait blocks until it has, so the thread is not
    // destroyed while it runs.
    checkerThread->quit();
    checkerThread->wait();
}

QString ESLoggingDeviceController::getDevicePath() const
{
    return storage->getDevicePath(loggingDevice);
}

QString ESLoggingDeviceController::getLogsPath() const
{
    return getDevicePath() + logsFolderName;
}

QString ESLoggingDeviceController::getRawDataPath() const
{
    return getDevicePath() + rawDataFolderName;
}

QString ESLoggingDeviceController::getCurrentLogPath() const
{
    return getLogsPath() + currentSubfolderName;
}

QString ESLoggingDeviceController::getStoragePath() const
{
    return storage->getStoragePath();
}

bool ESLoggingDeviceController::isLoggingDevicePresent() const
{
    return storage->isDevicePresent(loggingDevice);
}

qint64 ESLoggingDeviceController::getRawDataReservedBytesMax() const
{
    return rawDataReservedBytes;
}

int ESLoggingDeviceController::getRawDataFileSizeFactor() const
{
    return rawDataFileSizeFactor;
}

// Queued calls to the checker run in the order they are posted, so the next check already sees
// both new paths. If a check of the old device is still running, its result is dropped and another
// check follows.
void ESLoggingDeviceController::setLoggingDevice(enum_LogToDevice dev)
{
    loggingDevice = dev;
    QMetaObject::invokeMethod(checker, "setPath", Qt::QueuedConnection, Q_ARG(QString, getLogsPath()));
    QMetaObject::invokeMethod(checker, "setRawDataPath", Qt::QueuedConnection, Q_ARG(QString, getRawDataPath()));
    requestDiskCheck();
}

void ESLoggingDeviceController::setLoggingMode(enum_LoggingMode mode)
{
    if (mode == loggingMode)
        return;
    loggingMode = mode;
    QMetaObject::invokeMethod(checker, "setDeleteDataIfFull", Qt::QueuedConnection, Q_ARG(bool, mode == Loop));
    // A disk found full may get room again once old data can be deleted, so only this switch needs
    // a new check.
    if (diskFull && mode == Loop)
        requestDiskCheck();
}

void ESLoggingDeviceController::incrementOrdinalNumber()
{
    // The largest number is followed by 1.
    ordinalNumber = ordinalNumber < std::numeric_limits<qint32>::max() ? ordinalNumber + 1 : 1;
    saveCurrentOrdinalNumber();
    updateSubfolderName();
    requestDiskCheck();
}

// Three requests during a running check lead to one further check, not three.
void ESLoggingDeviceController::requestDiskCheck()
{
    if (!checkRunning)
        startDiskCheck();
    else
        checkAgain = true;
}

void ESLoggingDeviceController::startDiskCheck()
{
    checkAgain = false;
    checkRunning = true;
    QMetaObject::invokeMethod(checker, "checkDisk", Qt::QueuedConnection);
}

void ESLoggingDeviceController::diskSpaceAvailabilityChecked(bool is_disk_full, bool is_reserved_space_available)
{
    checkRunning = false;
    // Something changed while this check ran, so its result may be out of date: it is not stored
    // or reported, and the new check answers instead.
    if (checkAgain) {
        startDiskCheck();
        return;
    }
    diskFull = is_disk_full;
    reservedSpaceAvailable = is_reserved_space_available;
    updateDeviceInfo();
}

// The LED is off for the internal device, lit for another device with room, and blinks if that
// device is absent or full. The reserved space is reported separately from the disk being full.
void ESLoggingDeviceController::updateDeviceInfo()
{
    const bool present = isLoggingDevicePresent();
    const bool loggingSpaceAvailable = present && !diskFull;
    if (loggingDevice == Internal) {
        statusLedTimer->stop();
        switchStatusLed(false);
    } else if (loggingSpaceAvailable) {
        statusLedTimer->stop();
        switchStatusLed(true);
    } else {
        statusLedTimer->start();
    }
    emit deviceInfoChanged(loggingSpaceAvailable, present && reservedSpaceAvailable, getCurrentLogPath());
}

void ESLoggingDeviceController::changeStatusLed()
{
    switchStatusLed(!statusLedLit);
}

void ESLoggingDeviceController::switchStatusLed(bool lit)
{
    // The state is kept even without an LED line, because changeStatusLed toggles from it.
    statusLedLit = lit;
    if (!statusLed)
        return;
    if (lit)
        statusLed->gpioSignalLoggingDeviceOk();
    else
        statusLed->gpioSignalLoggingDeviceAbsent();
}

void ESLoggingDeviceController::availableBytesCalculatedSlot(QList<qint64> bytes_list)
{
    // The values are matched to the devices by position alone, so a list of another length cannot
    // be assigned and is dropped.
    if (bytes_list.size() != watchedDevices.size())
        return;
    QMap<enum_LogToDevice, qint64> bytes;
    for (int i = 0; i < watchedDevices.size(); ++i)
        bytes.insert(watchedDevices.at(i), bytes_list.at(i));
    emit availableBytesCalculatedSig(bytes);
}

// Number 42 gives a name starting with /Log_n00042_utc, followed by the UTC time; numbers above
// 99999 simply get longer. The English locale keeps the month names the same under any system
// language.
void ESLoggingDeviceController::updateSubfolderName()
{
    currentSubfolderName = QStringLiteral("/Log_n") + QStringLiteral("%1").arg(ordinalNumber, 5, 10, QLatin1Char('0'))
        + QStringLiteral("_utc")
        + QLocale(QLocale::English).toString(currentUtcDateTime(), QStringLiteral("yyyy_MMM_dd-hh_mm_ss"));
}

QString ESLoggingDeviceController::ordinalFilePath() const
{
    return PlatformLayer::path(ordinalFolder) + QLatin1Char('/') + ordinalFileName;
}

// Where nothing usable is read the number stays at the 0 set by the constructor, so the count
// starts at 1.
void ESLoggingDeviceController::readCurrentOrdinalNumber()
{
    RegularFile file(ordinalFilePath());
    const RegularFile::Opening opening = file.open(QIODevice::ReadOnly);
    if (opening != RegularFile::Opening::Opened) {
        if (opening == RegularFile::Opening::NotRegular)
            qDebug().noquote() << "Logging ordinal number file is not a regular file, not read: " + ordinalFilePath();
        return;
    }
    QDataStream stream(&file.device());
    qint32 stored = 0;
    stream >> stored;
    // A damaged file: a negative number starts the count again, as a file that cannot be read does.
    if (stored < 0) {
        qDebug().noquote() << "Logging ordinal number out of range, counting from 1 again: " + QString::number(stored);
        return;
    }
    ordinalNumber = stored;
}

// Writes the same QDataStream form that readCurrentOrdinalNumber reads. A failure is only logged:
// this run goes on with the number in memory.
void ESLoggingDeviceController::saveCurrentOrdinalNumber()
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << ordinalNumber;
    QString problem;
    if (WholeFileSave::save(ordinalFilePath(), bytes, RegularFile::Links::Refused, &problem) != WholeFileSave::Outcome::Saved)
        qWarning().noquote() << "Logging ordinal number not stored, it may repeat at the next start: " + ordinalFilePath()
                + ": " + problem;
}

void ESLoggingDeviceController::createOrdinalNumberFolder()
{
    createSharedFolder(PlatformLayer::path(ordinalFolder));
}
