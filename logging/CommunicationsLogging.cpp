/*
 * Keeps the input, output and input error logs of the communication ports and puts them on the
 * storage device that the settings select. Changes of the settings reach the three loggers through
 * the connections made in connectSettings, and a change of device or of its presence goes through
 * setLoggingDevice, which gives the loggers their folders. A timer then has the loggers write
 * their records, as do the program's ending and the destructor. All of this depends on
 * loggingDevice: while that device is absent, no write is asked of the loggers.
 */
#include "logging/CommunicationsLogging.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

#include "core/ESStorageDeviceController.h"
#include "core/FolderMaker.h"
#include "core/ProgramEnding.h"
#include "data/CommsLoggingCommonSetup.h"
#include "data/CommsLoggingSetup.h"
#include "data/OptionIndex.h"
#include "logging/InputErrorLogger.h"
#include "logging/MessageLogger.h"

namespace {
// Set by the constructors, not by createInstance, and cleared by the destructor of the object it
// points to.
CommunicationsLogging* current = nullptr;
const int maxRecordsPerFile = 500;
const int writePeriodMs = 60000;
// Periods written in place between two atomic saves.
const int writesBetweenSaves = 10;

void createFolderIfMissing(const QString& path)
{
    FolderMaker::make(path);
}

// A device beyond the setting's options is read as the first, the internal one.
enum_LogToDevice deviceOf(const CommsLoggingCommonSetup* setting, int value)
{
    return enum_LogToDevice(OptionIndex::within(setting, "LogToDevice", value));
}

QString deviceName(enum_LogToDevice dev)
{
    // There is no default case, so a compiler can warn when an enumerator is added; a value
    // outside the enumerators falls through to the last return.
    switch (dev) {
    case USB:
        return QStringLiteral("USB");
    case SD:
        return QStringLiteral("SD");
    case Internal:
        break;
    }
    return QStringLiteral("Internal");
}
}

void CommunicationsLogging::createInstance(CommsLoggingSetup* setup, ESStorageDeviceController* storage,
                                           bool force_internal)
{
    // Once an instance exists, the arguments of a further call are ignored.
    if (current)
        return;
    // The pointer is not lost: the constructor stores it in current. With no parent, no other
    // QObject deletes it.
    new CommunicationsLogging(setup, storage, force_internal, nullptr);
}

CommunicationsLogging* CommunicationsLogging::instance()
{
    return current;
}

// This form starts no timer and connects no settings, and its loggers begin with an empty path. It
// becomes the instance only when there is none yet, whereas the other constructor always takes
// that place.
CommunicationsLogging::CommunicationsLogging(InputErrorLogger* inputErrors, QObject* parent)
    : QObject(parent)
    , inputLogger(new MessageLogger(QString(), maxRecordsPerFile, this))
    , outputLogger(new MessageLogger(QString(), maxRecordsPerFile, this))
    , errorLogger(inputErrors ? inputErrors : new InputErrorLogger(QString(), maxRecordsPerFile))
{
    // A logger handed in by the caller now belongs to this object and is deleted with it.
    errorLogger->setParent(this);
    if (!current)
        current = this;
}

CommunicationsLogging::CommunicationsLogging(CommsLoggingSetup* setup, ESStorageDeviceController* storage,
                                             bool force_internal, QObject* parent)
    : QObject(parent)
    , logsFolder(QStringLiteral("/Communication_Logs/"))
    , inputMessagesFolder(QStringLiteral("Input_Messages/"))
    , outputMessagesFolder(QStringLiteral("Output_Messages/"))
    , inputErrorsFolder(QStringLiteral("Input_Errors/"))
    , storageController(storage)
    , forceInternalDevice(force_internal)
{
    current = this;
    // Chosen before createLoggers, which already asks whether this device is present. The later
    // steps depend on order too: setLoggingDevice and connectSettings both use the loggers made by
    // createLoggers.
    loggingDevice = force_internal ? Internal
                                   : deviceOf(setup->CommonLoggingSetup(), setup->CommonLoggingSetup()->LogToDevice());
    createLoggers();
    setLoggingDevice(loggingDevice);
    connectSettings(setup);
    startWriteTimer();
    // Nothing else ends this object before the process does: the last minute of records goes out before
    // every ending of the program (the quit and the restart).
    connect(ProgramEnding::instance(), &ProgramEnding::beforeEnding, this, &CommunicationsLogging::flushLogsToFiles);
}

CommunicationsLogging::~CommunicationsLogging()
{
    // Must happen here, while the loggers still exist: as children they are deleted afterwards, by
    // the QObject destructor.
    flushLogsToFiles();
    if (current == this)
        current = nullptr;
}

bool CommunicationsLogging::isDevicePresent() const
{
    return storageController && storageController->isDevicePresent(loggingDevice);
}

void CommunicationsLogging::createLoggers()
{
    // The paths stay empty when the device is absent; setLoggingDevice supplies them once it is
    // there. For a device path of "/mnt/x" the input path becomes
    // "/mnt/x/Communication_Logs/Input_Messages/".
    QString inputPath;
    QString outputPath;
    QString errorPath;
    if (isDevicePresent()) {
        const QString base = storageController->getDevicePath(loggingDevice) + logsFolder;
        inputPath = base + inputMessagesFolder;
        outputPath = base + outputMessagesFolder;
        errorPath = base + inputErrorsFolder;
    }
    inputLogger = new MessageLogger(inputPath, maxRecordsPerFile, this);
    outputLogger = new MessageLogger(outputPath, maxRecordsPerFile, this);
    errorLogger = new InputErrorLogger(errorPath, maxRecordsPerFile, this);
}

void CommunicationsLogging::setLoggingDevice(enum_LogToDevice dev)
{
    // Stored first because isDevicePresent looks at loggingDevice, not at dev. It also stays
    // stored when the device is absent, so that its later arrival is recognised as concerning the
    // logs.
    loggingDevice = dev;
    if (!isDevicePresent()) {
        qWarning().noquote() << "Communication logs: the device " + deviceName(dev)
                + " is absent; the records are kept in memory, at most "
                + QString::number(maxRecordsPerFile) + " per file";
        // The loggers keep the paths they had, and getDevicePath is not called, which also covers
        // a null storageController.
        return;
    }
    const QString base = storageController->getDevicePath(dev) + logsFolder;
    const QString inputPath = base + inputMessagesFolder;
    const QString outputPath = base + outputMessagesFolder;
    const QString errorPath = base + inputErrorsFolder;
    // The folders are made before the loggers are pointed at them.
    createFolderIfMissing(inputPath);
    createFolderIfMissing(outputPath);
    createFolderIfMissing(errorPath);
    inputLogger->setDirPath(inputPath);
    outputLogger->setDirPath(outputPath);
    errorLogger->setDirPath(errorPath);
}

void CommunicationsLogging::connectSettings(CommsLoggingSetup* setup)
{
    // With the internal device forced, neither the setting nor a device coming or going may move
    // the logs, so nothing is connected.
    if (!forceInternalDevice) {
        connect(setup->CommonLoggingSetup(), &CommsLoggingCommonSetup::LogToDeviceChanged, this,
                [this, setup](int value) { setLoggingDevice(deviceOf(setup->CommonLoggingSetup(), value)); });
        connect(storageController, &ESStorageDeviceController::esDevicePresenceChanged, this,
                [this](enum_LogToDevice dev, bool) {
                    // Both arrival and removal of the device in use lead here: arrival creates the
                    // folders and sets the paths, removal ends in the warning. Other devices are
                    // ignored.
                    if (dev == loggingDevice)
                        setLoggingDevice(dev);
                });
    }

    // Input and output share one settings type, so one lambda serves both. In these settings the
    // value 0 switches logging on and other values switch it off.
    const auto connectPorts = [this](CommsPortLoggingSetup* ports, MessageLogger* logger) {
        connect(ports, &CommsPortLoggingSetup::Nmea1Changed, this,
                [logger](int value) { logger->setPortLogging(Serial_1, value == 0); });
        connect(ports, &CommsPortLoggingSetup::Nmea2Changed, this,
                [logger](int value) { logger->setPortLogging(Serial_2, value == 0); });
        connect(ports, &CommsPortLoggingSetup::Nmea3Changed, this,
                [logger](int value) { logger->setPortLogging(Serial_3, value == 0); });
        connect(ports, &CommsPortLoggingSetup::NmeaUdpChanged, this,
                [logger](int value) { logger->setPortLogging(UDP, value == 0); });
    };
    connectPorts(setup->InputLoggingSetup(), inputLogger);
    connectPorts(setup->OutputLoggingSetup(), outputLogger);

    CommsErrorLoggingSetup* errors = setup->ErrorLoggingSetup();
    // The lambdas below copy this pointer, so they would not follow errorLogger if it were
    // replaced later.
    InputErrorLogger* logger = errorLogger;
    connect(errors, &CommsErrorLoggingSetup::Nmea1Changed, this,
            [logger](int value) { logger->setPortLogging(Serial_1, value == 0); });
    connect(errors, &CommsErrorLoggingSetup::Nmea2Changed, this,
            [logger](int value) { logger->setPortLogging(Serial_2, value == 0); });
    connect(errors, &CommsErrorLoggingSetup::Nmea3Changed, this,
            [logger](int value) { logger->setPortLogging(Serial_3, value == 0); });
    connect(errors, &CommsErrorLoggingSetup::NmeaUdpChanged, this,
            [logger](int value) { logger->setPortLogging(UDP, value == 0); });
    connect(errors, &CommsErrorLoggingSetup::UdpNmeaDatagramChanged, this,
            [logger](int value) { logger->setUdpNmeaDatagramLogging(value == 0); });
    connect(errors, &CommsErrorLoggingSetup::UdpBinaryDatagramChanged, this,
            [logger](int value) { logger->setUdpBinaryDatagramLogging(value == 0); });
}

void CommunicationsLogging::startWriteTimer()
{
    writeTicks = 0;
    writeTimer = new QTimer(this);
    writeTimer->setObjectName(QStringLiteral("writeTimer"));
    connect(writeTimer, &QTimer::timeout, this, &CommunicationsLogging::writeLogsToFiles);
    writeTimer->start(writePeriodMs);
}

void CommunicationsLogging::writeLogsToFiles()
{
    if (!isDevicePresent()) {
        // The count starts afresh when the device returns, so its first tick is an ordinary write.
        writeTicks = 0;
        return;
    }
    // Ticks 1 to 10 use writeToFiles and the 11th flushes and resets the count, which makes one
    // flush every 11 minutes. On USB the timer never flushes, but the count still rises, so after
    // a switch from USB to another present device the next tick may flush at once.
    if (++writeTicks > writesBetweenSaves && loggingDevice != USB) {
        writeTicks = 0;
        flushLogsToFiles();
        return;
    }
    inputLogger->writeToFiles();
    outputLogger->writeToFiles();
    errorLogger->writeToFiles();
}

void CommunicationsLogging::flushLogsToFiles()
{
    // Checked here as well, since the destructor and the program's ending call this directly,
    // without the timer's own check.
    if (!isDevicePresent())
        return;
    inputLogger->flushToFiles();
    outputLogger->flushToFiles();
    errorLogger->flushToFiles();
}
