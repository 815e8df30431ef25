#ifndef STORAGEDEVICECONTROLLER_H
#define STORAGEDEVICECONTROLLER_H

#include <QFutureWatcher>
#include <QMetaType>
#include <QObject>
#include <QString>

class QTimer;

enum StorageDevice { UsbStick = 0, SdCard = 1 };
Q_DECLARE_METATYPE(StorageDevice)

// Watches the board's mount table (every 1000 ms) for the USB stick at "/media/usb0" and the SD card at
// "/media/sd0", creates the unit's log folder "<mount point>/trelvik/<product>_<serial number>" on a device
// that is mounted and announces every change. The stick is announced only after its files have been
// listed once. Only a "LINUX" unit has a mount table to watch.
class StorageDeviceController : public QObject
{
    Q_OBJECT
public:
    StorageDeviceController(const QString& productName, QObject* parent = nullptr);

    // The device folders, below the platform layer's root.
    QString getUsbFolder() const;
    QString getSdFolder() const;
    QString getFolder(StorageDevice dev) const;
    bool isUsbPresent() const { return usbPresent; }
    bool isSdPresent() const { return sdPresent; }
    bool isPresent(StorageDevice dev) const { return dev == UsbStick ? usbPresent : sdPresent; }

signals:
    void devicePresenceChanged(StorageDevice dev, bool present);

public slots:
    // Digits only: any other text is refused and the folder stays as it was.
    void setProductSerialNumber(QString ser_num);
    void setProductSerialNumber(int ser_num);

private slots:
    void checkForDevices();

private:
    void updateFolder();
    void announceUsbStick();

    QString usbMountPoint;
    QString sdMountPoint;
    QString baseFolder;
    QString folder;
    QString serialNumber;
    bool usbPresent = false;
    bool sdPresent = false;
    QTimer* timer;
    QFutureWatcher<void> watcher;
    QString productName;
};

#endif // STORAGEDEVICECONTROLLER_H
