/*
 * Maps the logging devices to folders and presence. On a Linux unit USB and SD are answered by the
 * base class and Internal by internalRoot; elsewhere devicePath answers for each device. Presence
 * changes come in as the base class's signal and leave as esDevicePresenceChanged.
 */
#include "core/ESStorageDeviceController.h"

#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"

#include <QDir>

namespace {
// A folder named relative is taken relative to the working folder once, here, so that every kind of log finds
// the same absolute folder (the raw-data logger takes no other).
QString absoluteFolder(const QString& folder)
{
    // With the working folder "/home/unit", "logs/../data" becomes "/home/unit/data"; a later
    // change of working folder no longer matters.
    return QDir::cleanPath(QDir(folder).absolutePath());
}
} // namespace

ESStorageDeviceController::ESStorageDeviceController(QObject* parent)
    : StorageDeviceController(QStringLiteral("HDX200"), parent)
    , internalRoot(QStringLiteral("/opt"))
    , devicePath(absoluteFolder(PlatformLayer::logsFolder()))
{
    // Lets the enum be carried as an argument by queued signal connections.
    qRegisterMetaType<enum_LogToDevice>("enum_LogToDevice");
    connect(this, &StorageDeviceController::devicePresenceChanged, this,
            &ESStorageDeviceController::devicePresenceChangedSlot);
}

QString ESStorageDeviceController::getStoragePath() const
{
    return getDevicePath(Internal);
}

QString ESStorageDeviceController::getDevicePath(enum_LogToDevice device) const
{
    if (!SystemInformation::instance()->isLinux)
        return devicePath;
    switch (device) {
    case USB:
        return getFolder(UsbStick);
    case SD:
        return getFolder(SdCard);
    case Internal:
        break;
    }
    // Reached by Internal, which breaks out of the switch.
    return PlatformLayer::path(internalRoot);
}

bool ESStorageDeviceController::isDevicePresent(enum_LogToDevice device) const
{
    if (!SystemInformation::instance()->isLinux)
        return true;
    switch (device) {
    case USB:
        return isPresent(UsbStick);
    case SD:
        return isPresent(SdCard);
    case Internal:
        break;
    }
    return true;
}

void ESStorageDeviceController::setDevicePath(const QString& path)
{
    devicePath = absoluteFolder(path);
}

void ESStorageDeviceController::devicePresenceChangedSlot(StorageDevice dev, bool present)
{
    // Any device other than SdCard is announced as USB.
    emit esDevicePresenceChanged(dev == SdCard ? SD : USB, present);
}
