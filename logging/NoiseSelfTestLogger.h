#ifndef NOISESELFTESTLOGGER_H
#define NOISESELFTESTLOGGER_H

#include <QObject>
#include <QString>

#include "core/LogToDevice.h"

class ESStorageDeviceController;
class ThreadedFileWriter;

// The noise self-test results, one line each, in a rolling file of at most 100 lines on a storage device:
// <device path> + folder + file name. The folder is made whenever the device is present.
class NoiseSelfTestLogger : public QObject
{
    Q_OBJECT
public:
    NoiseSelfTestLogger(ESStorageDeviceController* storage, enum_LogToDevice device, const QString& folder,
                        const QString& file_name, QObject* parent = nullptr);

public slots:
    void logTestResults(QString res);

private slots:
    void devicePresenceChanged(enum_LogToDevice dev, bool present);

private:
    ESStorageDeviceController* storageController;
    ThreadedFileWriter* writer;
    enum_LogToDevice device;
    QString folder;
    QString fileName;
};

#endif // NOISESELFTESTLOGGER_H
