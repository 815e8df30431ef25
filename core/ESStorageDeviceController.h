#ifndef ESSTORAGEDEVICECONTROLLER_H
#define ESSTORAGEDEVICECONTROLLER_H

#include <QObject>
#include <QString>

#include "core/LogToDevice.h"
#include "core/StorageDeviceController.h"

// The echosounder's storage devices: the "HDX200" log folders, announced as logging devices. On a
// "WINDOWS" unit every device is the logs' folder (PlatformLayer::logsFolder: the application's own folder
// unless the environment names another), or the folder set, and always present.
class ESStorageDeviceController : public StorageDeviceController
{
    Q_OBJECT
public:
    explicit ESStorageDeviceController(QObject* parent = nullptr);

    // The root folder of the logs.
    QString getStoragePath() const;
    // The folder, without a trailing "/", under which the device keeps logs and stored setups.
    QString getDevicePath(enum_LogToDevice device) const;
    bool isDevicePresent(enum_LogToDevice device) const;

    // The folder every device answers with on a "WINDOWS" unit.
    void setDevicePath(const QString& path);

signals:
    void esDevicePresenceChanged(enum_LogToDevice dev, bool present);

private slots:
    void devicePresenceChangedSlot(StorageDevice dev, bool present);

private:
    QString internalRoot;
    QString devicePath;
};

#endif // ESSTORAGEDEVICECONTROLLER_H
