#ifndef ESSTORAGEDEVICECONTROLLER_H
#define ESSTORAGEDEVICECONTROLLER_H

#include <QObject>
#include <QString>

#include "core/LogToDevice.h"

// Where the storage devices are and whether they are attached. On the "WINDOWS" build every device is
// the application's own folder and always present; the folder can be pointed elsewhere.
class ESStorageDeviceController : public QObject
{
    Q_OBJECT
public:
    explicit ESStorageDeviceController(QObject* parent = nullptr);

    // The folder, without a trailing "/", under which the device keeps logs and stored setups.
    QString getDevicePath(enum_LogToDevice device) const;
    bool isDevicePresent(enum_LogToDevice device) const;

    void setDevicePath(const QString& path);

signals:
    void esDevicePresenceChanged(enum_LogToDevice dev, bool present);

private:
    QString devicePath;
};

#endif // ESSTORAGEDEVICECONTROLLER_H
