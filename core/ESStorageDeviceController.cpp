#include "core/ESStorageDeviceController.h"

#include <QCoreApplication>

ESStorageDeviceController::ESStorageDeviceController(QObject* parent)
    : QObject(parent)
    , devicePath(QCoreApplication::applicationDirPath())
{
    qRegisterMetaType<enum_LogToDevice>("enum_LogToDevice");
}

QString ESStorageDeviceController::getDevicePath(enum_LogToDevice) const
{
    return devicePath;
}

bool ESStorageDeviceController::isDevicePresent(enum_LogToDevice) const
{
    return true;
}

void ESStorageDeviceController::setDevicePath(const QString& path)
{
    devicePath = path;
}
