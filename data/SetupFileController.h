#ifndef SETUPFILECONTROLLER_H
#define SETUPFILECONTROLLER_H

#include <QDir>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <memory>

#include "core/LogToDevice.h"

class ESStorageDeviceController;
class ESSetup;
class ESOptionsSetup;
class StorageVolume;

// Stores the junction-box setup under a name on a storage device, lists the stored names and loads one
// back, on the commands SetupSave, RequestAvailableSetupsList and SetupRestore of the options setup. Each
// command is set back to its idle value and sent to the other units at once, so that every unit sees it done;
// the options file that records the reset is saved at most about once a second (CoalescedSetupWriter).
// A stored setup is <device>/<folder>/<name>/ with one "JB_" file per junction-box leaf. The names come from
// the network: only 2 to 20 ASCII letters and digits are taken, and only such folders are listed; links on
// the device are neither listed nor followed.
// The commands may come at any rate, so stores and restores are paced: one at a time, at most one starting in
// each interval of the setup writer (a second), the first at once; commands that arrive meanwhile wait, the
// newest of each kind replacing an older one. A store takes the setup's texts when it starts and writes the
// files on a thread of the global pool; a restore reads them and sends the whole setup tree. A store is
// refused, with one line for a run of refusals, when it would make more than maxStoredSetups stored setups or
// leave less than the logging device's free-space floor on the device.
class SetupFileController : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxStoredSetups = 100;

    SetupFileController(ESStorageDeviceController* controller, enum_LogToDevice device, QString folder, QObject* parent);
    ~SetupFileController() override;

    static bool isAcceptedSetupName(const QString& name);
    // Replaces the volume measured for the free-space floor (the operating system's by default); taken over.
    void setVolume(StorageVolume* volume);

private slots:
    void setDevicePresenceInfo(enum_LogToDevice dev, bool is_present);
    void saveJbSetups(QString tag);
    void loadJbSetups(QString tag);
    void processRequestForAvailableSetups(int request);
    void startNext();
    void storeWritten();

private:
    enum class Work { Store, Restore };
    struct Command {
        Work work;
        QString name;
    };

    void resetCommand(const char* name, const QVariant& idle);
    void request(Work work, const QString& name);
    void store(const QString& name);
    void restore(const QString& name);
    // Empty when the store may go ahead; otherwise why it may not.
    QString storeRefusal(const QString& target, qint64 bytes);
    // The stored setup's folder, ending with "/": a real folder (or none yet) inside the canonical
    // stored-setups folder; empty when that folder is missing or the name is a link or leads elsewhere.
    QString storedSetupFolder(const QString& name) const;

    ESStorageDeviceController* storageController;
    ESSetup* setupRoot;
    ESOptionsSetup* options;
    enum_LogToDevice device;
    QString devicePath;
    bool devicePresent;
    QString folder;
    QString savedSetupsPath;
    QDir directory;

    QList<Command> waiting;
    bool storing = false;
    QElapsedTimer lastStart;
    QTimer pace;
    QFutureWatcher<void> storeWatcher;
    std::unique_ptr<StorageVolume> volume;
    bool refusalReported = false;
};

#endif // SETUPFILECONTROLLER_H
