/*
 * Builds the logging objects, keeps the raw-data logger supplied with the current device, and
 * turns free bytes into remaining logging hours. The device controller is made first, because the
 * PDF logger and the raw-data logger are built from it. Setting changes go from the history setup
 * to the controller, whose deviceInfoChanged signal then reaches the raw-data logger through a
 * queued call. Separately, measured bytes arrive in availableBytesCalculatedSlot(), are kept, and
 * are divided by the hourly rate of the enabled logs.
 */
#include "logging/ESFileLogging.h"

#include <QThread>

#include "core/ESStorageDeviceController.h"
#include "core/ThreadStart.h"
#include "core/WatchdogSingletonWrapper.h"
#include "data/ESHistorySetup.h"
#include "data/OptionIndex.h"
#include "data/SetupFileController.h"
#include "echogram/EchosounderDataLogger.h"
#include "logging/ESLoggingDeviceController.h"
#include "logging/NoiseSelfTestLogger.h"
#include "logging/PdfFileLogger.h"

namespace {
const QString rawDataThreadName = QStringLiteral("Raw data logging thread");
const uint rawDataKickMs = 5000;
const uint rawDataTimeoutMs = 60000;

// Bytes written per hour by one kind of log at its setting ("None", "Channel_1", "Channel_2", "Both_Ch").
qint64 perHour(int setting, qint64 oneChannel)
{
    if (setting == 1 || setting == 2)
        return oneChannel;
    if (setting == 3)
        return 2 * oneChannel;
    return 0;
}
}

ESFileLogging::ESFileLogging(ESStorageDeviceController* storage, ESHistorySetup* history_setup, QObject* parent)
    : QObject(parent)
    , storage(storage)
    , historySetup(history_setup)
{
    // Registered under its normalized name, without the space, so that the map can pass through
    // queued signals.
    qRegisterMetaType<QMap<enum_LogToDevice, qint64>>("QMap<enum_LogToDevice,qint64>");

    // A device or mode beyond the options is read as the first (the internal device, "Loop").
    const auto device = [history_setup](int value) {
        return enum_LogToDevice(OptionIndex::within(history_setup, "LogToDevice", value));
    };
    const auto mode = [history_setup](int value) {
        return enum_LoggingMode(OptionIndex::within(history_setup, "Mode", value));
    };
    deviceController = new ESLoggingDeviceController(storage, device(history_setup->LogToDevice()),
                                                     mode(history_setup->Mode()), this);
    connect(history_setup, &ESHistorySetup::LogToDeviceChanged, this,
            [this, device](int value) { deviceController->setLoggingDevice(device(value)); });
    connect(history_setup, &ESHistorySetup::ModeChanged, this,
            [this, mode](int value) { deviceController->setLoggingMode(mode(value)); });

    pdfLogger = new PdfFileLogger(deviceController, history_setup, this);

    rawDataThread = new QThread(this);
    // Made without a parent, since Qt does not move an object that has one to another thread.
    rawDataLogger = new EchosounderDataLogger(deviceController->getRawDataPath(),
                                              deviceController->getRawDataFileSizeFactor(), nullptr);
    // A direct call is in order here because the logger still lives on this thread; later updates
    // go through deviceInfoChanged().
    rawDataLogger->setDeviceInfo(deviceController->isReservedSpaceAvailable(), deviceController->getRawDataPath());
    // Without its thread the logger is this object's, on the GUI thread, and nothing watches a thread for it.
    if (ThreadStart::start(rawDataThread, rawDataThreadName, QThread::InheritPriority,
                           QStringLiteral("the raw echo data is logged on the GUI thread"))) {
        rawDataLogger->moveToThread(rawDataThread);
        WatchdogSingletonWrapper::instance()->registerThread(rawDataThread, rawDataKickMs, rawDataTimeoutMs,
                                                             rawDataThreadName);
        // With no parent to delete it, the logger is removed when its thread finishes.
        connect(rawDataThread, &QThread::finished, rawDataLogger, &QObject::deleteLater);
        connect(rawDataThread, &QThread::finished, this, &ESFileLogging::rawDataThreadFinished, Qt::QueuedConnection);
    } else {
        rawDataLogger->setParent(this);
    }
    connect(deviceController, &ESLoggingDeviceController::deviceInfoChanged, this, &ESFileLogging::deviceInfoChanged);

    // The stored setups of the setup screen's "Save Setup" and "Restore Setup".
    setupFiles = new SetupFileController(storage, USB, QStringLiteral("/Saved_Setup_Files/"), this);
}

ESFileLogging::~ESFileLogging()
{
    // The thread object is a child of this one, and destroying a QThread that still runs would end
    // the program, so its end is awaited. On a thread that never started both calls return at
    // once.
    rawDataThread->quit();
    rawDataThread->wait();
}

void ESFileLogging::deviceInfoChanged(bool, bool reserved_space_available, QString)
{
    // Queued, so the logger takes the new values on its own thread, between its other events. The
    // path comes from getRawDataPath(), not from the signal, whose third argument is ignored.
    QMetaObject::invokeMethod(rawDataLogger, "setDeviceInfo", Qt::QueuedConnection,
                              Q_ARG(bool, reserved_space_available),
                              Q_ARG(QString, deviceController->getRawDataPath()));
}

void ESFileLogging::rawDataThreadFinished()
{
    WatchdogSingletonWrapper::instance()->unregisterThread(rawDataThread);
}

NoiseSelfTestLogger* ESFileLogging::noiseSelfTestLogger()
{
    if (!noiseLogger)
        noiseLogger = new NoiseSelfTestLogger(storage, USB, QStringLiteral("/Diagnostic_Files/"),
                                              QStringLiteral("Noise_Self_Tests"), this);
    return noiseLogger;
}

void ESFileLogging::followLoggingSettings()
{
    // UniqueConnection keeps a second call from connecting again, which would recompute and emit
    // twice per change.
    connect(historySetup, &ESHistorySetup::LongTermLoggingChanged, this, &ESFileLogging::recomputeRemainingTime,
            Qt::UniqueConnection);
    connect(historySetup, &ESHistorySetup::EchogramPdfLoggingChanged, this, &ESFileLogging::recomputeRemainingTime,
            Qt::UniqueConnection);
    connect(historySetup, &ESHistorySetup::MarksPdfLoggingChanged, this, &ESFileLogging::recomputeRemainingTime,
            Qt::UniqueConnection);
}

void ESFileLogging::availableBytesCalculatedSlot(QMap<enum_LogToDevice, qint64> bytes)
{
    // Kept, so that a change of settings can be recomputed without measuring the devices again.
    availableBytes = bytes;
    recomputeRemainingTime();
}

qint64 ESFileLogging::bytesPerHour() const
{
    // Example: long-term logging of both channels, echogram PDFs of one and no mark PDFs give
    // 110000 + 1000000 + 0 = 1110000 bytes per hour.
    return perHour(historySetup->LongTermLogging(), 55000) + perHour(historySetup->EchogramPdfLogging(), 1000000)
        + perHour(historySetup->MarksPdfLogging(), 100000);
}

void ESFileLogging::recomputeRemainingTime()
{
    const qint64 perHourTotal = bytesPerHour();
    QMap<enum_LogToDevice, qint64> hours;
    // Integer division drops the started hour: 5000000 bytes at 1110000 per hour give 4. The test
    // for a rate of zero comes first and so guards the division.
    for (auto it = availableBytes.cbegin(); it != availableBytes.cend(); ++it)
        hours.insert(it.key(), it.value() < 0 || perHourTotal <= 0 ? -1 : it.value() / perHourTotal);
    emit bytesAvailableForLogging(availableBytes);
    emit hoursAvailableForLogging(hours);
}
