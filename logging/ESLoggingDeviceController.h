#ifndef ESLOGGINGDEVICECONTROLLER_H
#define ESLOGGINGDEVICECONTROLLER_H

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include "core/LogToDevice.h"
#include "core/StorageVolume.h"
#include "logging/LoggingMode.h"

class DiskSpaceChecker;
class ESStorageDeviceController;
class GpioLine;
class QThread;
class QTimer;

// Where file logging goes and whether there is room for it. Every run begins a new log folder
// "<device>/Logs/Log_n<ordinal, at least 5 digits>_utc<yyyy_MMM_dd-hh_mm_ss>", numbered one above the ordinal
// stored in "/opt/Logging_Ordinal_Number/Current_Ordinal_Number" (below the platform root; one big-endian
// 32-bit integer). Disk checks run on a thread of their own, at most one at a time: requests during a check
// give one more check, and only the newest result is published with deviceInfoChanged. A status lamp, when one
// is set, shows each published state: dark while logging goes to the unit's own storage, lit while an external
// device has room, toggled every 500 ms while it has none.
class ESLoggingDeviceController : public QObject
{
    Q_OBJECT
public:
    // Bytes the disk check keeps free on the logging device besides the raw-data allowance.
    static constexpr qint64 minimumFreeBytes = StorageVolume::keptFreeBytes;

    // The volume, when given, replaces the operating system's in the disk checks; taken over.
    ESLoggingDeviceController(ESStorageDeviceController* storage, enum_LogToDevice dev, enum_LoggingMode mode,
                              QObject* parent = nullptr, StorageVolume* volume = nullptr);
    ~ESLoggingDeviceController() override;

    QString getLogsPath() const;
    QString getRawDataPath() const;
    QString getCurrentLogPath() const;
    QString getStoragePath() const;
    bool isLoggingDevicePresent() const;
    bool isReservedSpaceAvailable() const { return reservedSpaceAvailable; }
    qint64 getRawDataReservedBytesMax() const;
    int getRawDataFileSizeFactor() const;
    // Not taken over; nothing on this unit sets one. The lamp follows the next published state.
    void setStatusLed(GpioLine* led) { statusLed = led; }

public slots:
    void setLoggingDevice(enum_LogToDevice dev);
    void setLoggingMode(enum_LoggingMode mode);
    void incrementOrdinalNumber();

signals:
    void deviceInfoChanged(bool logging_space_available, bool reserved_space_available, QString dev_path);
    void availableBytesCalculatedSig(QMap<enum_LogToDevice, qint64> bytes);

private slots:
    void diskSpaceAvailabilityChecked(bool is_disk_full, bool is_reserved_space_available);
    void updateDeviceInfo();
    void availableBytesCalculatedSlot(QList<qint64> bytes_list);
    void changeStatusLed();

private:
    QString getDevicePath() const;
    QString ordinalFilePath() const;
    void requestDiskCheck();
    void startDiskCheck();
    void updateSubfolderName();
    void readCurrentOrdinalNumber();
    void saveCurrentOrdinalNumber();
    void createOrdinalNumberFolder();
    void switchStatusLed(bool lit);

    ESStorageDeviceController* storage;
    QString logsFolderName;
    QString currentSubfolderName;
    qint32 ordinalNumber = 0;
    enum_LogToDevice loggingDevice;
    QString ordinalFolder;
    QString ordinalFileName;
    enum_LoggingMode loggingMode;
    QString rawDataFolderName;
    DiskSpaceChecker* checker = nullptr;
    bool diskFull = false;
    bool reservedSpaceAvailable = true;
    bool checkAgain = false;
    bool checkRunning = false;
    QThread* checkerThread = nullptr;
    QList<enum_LogToDevice> watchedDevices;
    QTimer* statusLedTimer = nullptr;
    GpioLine* statusLed = nullptr;
    bool statusLedLit = false;
};

#endif // ESLOGGINGDEVICECONTROLLER_H
