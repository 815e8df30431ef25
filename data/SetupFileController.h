#ifndef SETUPFILECONTROLLER_H
#define SETUPFILECONTROLLER_H

#include <QDir>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/LogToDevice.h"

class ESStorageDeviceController;
class ESSetup;
class ESOptionsSetup;
class QTimer;
class StorageVolume;

// Stores the junction-box setup under a name on a storage device, lists the stored names and loads one
// back, on the commands SetupSave, RequestAvailableSetupsList and SetupRestore of the options setup. Each
// command is set back to its idle value and sent to the other units at once, so that every unit sees it done;
// the options file that records the reset is saved at most about once a second (CoalescedSetupWriter).
// A stored setup is <device>/<folder>/<name>/ with one "JB_" file per junction-box leaf. The names come from
// the network: only 2 to 20 ASCII letters and digits are taken, and only such folders are listed and counted;
// a list says the other folders in one line, with their count and the first few names.
// A store or restore while the device is absent is refused with one line for each command.
// Nothing is stored, restored or listed through a symbolic link at the device's folder, at the stored-setups
// folder or at the stored setup's own folder; links below it are neither listed nor followed.
// The commands may come at any rate, so they are paced by the interval of the setup writer (a second), the
// first at once: stores and restores run one at a time, at most one starting in each interval, commands that
// arrive meanwhile waiting, the newest of each kind replacing an older one; the list is sent at most once an
// interval, a request within the interval answered at its end with the list as it is then.
// A store takes the setup's texts when it starts and writes them on a thread of the global pool into a hidden
// folder the list never shows; only when every file is written whole does that folder take the setup's name
// (an older setup of the name is moved aside first and deleted after), so a stored setup is whole or absent.
// Hidden folders left by a store that never ended are removed at the start and by the next store. A store is
// refused, with one line for a run of refusals, when it would make more than maxStoredSetups stored setups or
// leave less than the logging device's free-space floor, or fewer than minimumFreeFileNodes free file nodes,
// on the device.
class SetupFileController : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxStoredSetups = 100;
    static constexpr qint64 minimumFreeFileNodes = 1000;

    // Called on the writing thread before each step of a store: for each file, with the path it is written to;
    // then, when a stored setup of the name is replaced, before it is moved aside (its folder); before the new
    // one takes the name (the folder it was written to); and before the old one is deleted (where it was
    // moved). A test holds or disturbs a store there.
    using StoreStepHook = std::function<void(const QString& path)>;

    SetupFileController(ESStorageDeviceController* controller, enum_LogToDevice device, QString folder, QObject* parent);
    ~SetupFileController() override;

    static bool isAcceptedSetupName(const QString& name);
    // Replaces the volume measured for the free-space floor (the operating system's by default); taken over.
    void setVolume(StorageVolume* volume);
    // Replaces how the free file nodes of the device are counted (VolumeFileNodes::available by default).
    void setFileNodeCount(std::function<qint64(const QString& path)> count);
    // Taken by the stores that start afterwards.
    void setStoreStepHook(StoreStepHook hook);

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
    void sendAvailableSetups();
    void listPaceEnded();
    // Empty when the store may go ahead; otherwise why it may not.
    QString storeRefusal(const QString& target, qint64 bytes, int files);
    // The first of the device's folder, the stored-setups folder and (for a name) the stored setup's folder
    // that is a symbolic link; empty when none is.
    QString linkInTheWay(const QString& name = QString()) const;
    // The names of the stored setups the list shows, in its order; the names of other folders go to `skipped`.
    QStringList storedSetupNames(QStringList* skipped = nullptr);
    static int intervalMs();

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
    QString storingName;
    QTimer* pace;
    QTimer* listPace;
    bool listDue = false;
    QFutureWatcher<QString> storeWatcher;
    std::unique_ptr<StorageVolume> volume;
    std::function<qint64(const QString&)> fileNodeCount;
    StoreStepHook storeStepHook;
    bool refusalReported = false;
};

#endif // SETUPFILECONTROLLER_H
