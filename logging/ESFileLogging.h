#ifndef ESFILELOGGING_H
#define ESFILELOGGING_H

#include <QMap>
#include <QObject>
#include <QString>

#include "core/LogToDevice.h"

class ESHistorySetup;
class ESLoggingDeviceController;
class ESStorageDeviceController;
class EchosounderDataLogger;
class NoiseSelfTestLogger;
class PdfFileLogger;
class QThread;
class SetupFileController;

// File logging of the echosounder: the logging device controller, the PDF copies, the stored setups on the
// USB device, and the raw echo-data logger on the watched "Raw data logging thread" (kick 5000 ms, timeout
// 60000 ms), which learns from each published device information whether the raw-data reserve has room
// and where the raw data of the current device go.
class ESFileLogging : public QObject
{
    Q_OBJECT
public:
    // A watchdog must exist: registering the raw-data thread without one ends the program.
    ESFileLogging(ESStorageDeviceController* storage, ESHistorySetup* history_setup, QObject* parent = nullptr);
    ~ESFileLogging() override;

    ESLoggingDeviceController* loggingDeviceController() const { return deviceController; }
    PdfFileLogger* pdfFileLogger() const { return pdfLogger; }
    EchosounderDataLogger* echosounderDataLogger() const { return rawDataLogger; }

    // The noise self-test results on the USB device: "/Diagnostic_Files/Noise_Self_Tests". Made on the first
    // call.
    NoiseSelfTestLogger* noiseSelfTestLogger();
    // Recomputes the remaining logging time whenever a logging setting of the history setup changes.
    void followLoggingSettings();

signals:
    void bytesAvailableForLogging(QMap<enum_LogToDevice, qint64> bytes);
    // Whole hours per device, or -1 when the bytes are negative or nothing is logged.
    void hoursAvailableForLogging(QMap<enum_LogToDevice, qint64> hours);

public slots:
    void availableBytesCalculatedSlot(QMap<enum_LogToDevice, qint64> bytes);

private slots:
    void deviceInfoChanged(bool logging_space_available, bool reserved_space_available, QString dev_path);
    void rawDataThreadFinished();

private:
    void recomputeRemainingTime();
    qint64 bytesPerHour() const;

    ESStorageDeviceController* storage;
    ESHistorySetup* historySetup;
    ESLoggingDeviceController* deviceController = nullptr;
    PdfFileLogger* pdfLogger = nullptr;
    EchosounderDataLogger* rawDataLogger = nullptr;
    QThread* rawDataThread = nullptr;
    SetupFileController* setupFiles = nullptr;
    NoiseSelfTestLogger* noiseLogger = nullptr;
    QMap<enum_LogToDevice, qint64> availableBytes;
};

#endif // ESFILELOGGING_H
