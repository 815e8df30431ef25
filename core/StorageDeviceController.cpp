/*
 * Polls the mount table on a timer and turns a difference between two polls into folder creation
 * and a presence signal. A change of the card is handled inside the poll, while one of the stick
 * goes through a listing on the thread pool, whose watcher then calls announceUsbStick(). Both
 * device folders share the product and serial part, so a new serial number moves both.
 */
#include "core/StorageDeviceController.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "core/FolderMaker.h"
#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"

StorageDeviceController::StorageDeviceController(const QString& productName, QObject* parent)
    : QObject(parent)
    , usbMountPoint(QStringLiteral("/media/usb0"))
    , sdMountPoint(QStringLiteral("/media/sd0"))
    , baseFolder(QStringLiteral("/trelvik"))
    , serialNumber(QStringLiteral("99999"))
    , timer(new QTimer(this))
    , productName(productName)
{
    qRegisterMetaType<StorageDevice>("StorageDevice");
    folder = QLatin1Char('/') + productName + QLatin1Char('_') + serialNumber;
    // Connected before the first check below, which may already hand the watcher a future.
    connect(&watcher, &QFutureWatcher<void>::finished, this, &StorageDeviceController::announceUsbStick);
    timer->setObjectName(QStringLiteral("storageCheckTimer"));
    connect(timer, &QTimer::timeout, this, &StorageDeviceController::checkForDevices);
    timer->start(1000);
    // A card mounted already is announced here, before a receiver can have connected, so an owner
    // asks isSdPresent() once. The stick's announcement comes later, through the event loop.
    checkForDevices();
    updateFolder();
}

QString StorageDeviceController::getUsbFolder() const
{
    return PlatformLayer::path(usbMountPoint + baseFolder + folder);
}

QString StorageDeviceController::getSdFolder() const
{
    return PlatformLayer::path(sdMountPoint + baseFolder + folder);
}

QString StorageDeviceController::getFolder(StorageDevice dev) const
{
    return dev == UsbStick ? getUsbFolder() : getSdFolder();
}

void StorageDeviceController::setProductSerialNumber(QString ser_num)
{
    // The text becomes part of a path, so separators and empty text must not pass; \z, unlike $,
    // also refuses a trailing line feed.
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]+\\z"));
    if (!digits.match(ser_num).hasMatch()) {
        qDebug().noquote() << "StorageDeviceController::setProductSerialNumber() - serial number refused: " + ser_num;
        return;
    }
    serialNumber = ser_num;
    updateFolder();
}

void StorageDeviceController::setProductSerialNumber(int ser_num)
{
    // A negative number is refused by the digit check, since -5 becomes "-5".
    setProductSerialNumber(QString::number(ser_num));
}

void StorageDeviceController::updateFolder()
{
    folder = QLatin1Char('/') + productName + QLatin1Char('_') + serialNumber;
    if (usbPresent)
        FolderMaker::make(getUsbFolder());
    if (sdPresent)
        FolderMaker::make(getSdFolder());
}

void StorageDeviceController::checkForDevices()
{
    if (!SystemInformation::instance()->isLinux)
        return;
    const bool usbWasPresent = usbPresent;
    const bool sdWasPresent = sdPresent;

    QFile mountTable(PlatformLayer::path(QStringLiteral("/etc/mtab")));
    // When the table cannot be opened, both flags keep their values and no change is announced.
    if (mountTable.open(QIODevice::ReadOnly)) {
        QStringList mountPoints;
        for (;;) {
            // "/dev/sda1 /media/usb0 vfat rw 0 0" yields "/media/usb0". At the end of the table
            // readLine() gives empty text, which splits into one part and ends the loop.
            const QStringList parts = QString::fromLocal8Bit(mountTable.readLine()).trimmed().split(QLatin1Char(' '));
            if (parts.size() < 2)
                break;
            mountPoints << parts.at(1);
        }
        usbPresent = mountPoints.contains(usbMountPoint);
        sdPresent = mountPoints.contains(sdMountPoint);
    }

    if (usbPresent != usbWasPresent) {
        const QString root = PlatformLayer::path(usbMountPoint);
        // Runs on removal too, so both directions are announced the same way. The path is captured
        // by value, so the job touches no member from the pool thread.
        watcher.setFuture(QtConcurrent::run([root] { QDir(root).entryInfoList(QDir::Files, QDir::Unsorted); }));
    }
    if (sdPresent != sdWasPresent) {
        if (sdPresent)
            FolderMaker::make(getSdFolder());
        emit devicePresenceChanged(SdCard, sdPresent);
    }
}

void StorageDeviceController::announceUsbStick()
{
    // Read when the listing has ended, so the folder and the signal follow the latest poll, not
    // the one that started the listing.
    if (usbPresent)
        FolderMaker::make(getUsbFolder());
    emit devicePresenceChanged(UsbStick, usbPresent);
}
