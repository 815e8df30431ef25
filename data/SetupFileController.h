#ifndef SETUPFILECONTROLLER_H
#define SETUPFILECONTROLLER_H

#include <QDir>
#include <QObject>
#include <QString>
#include <QVariant>

#include "core/LogToDevice.h"

class ESStorageDeviceController;
class ESSetup;
class ESOptionsSetup;

// Stores the junction-box setup under a name on a storage device, lists the stored names and loads one
// back, on the commands SetupSave, RequestAvailableSetupsList and SetupRestore of the options setup. Each
// command is set back to its idle value, sent to the other units and saved, so that every unit sees it done.
// A stored setup is <device>/<folder>/<name>/ with one "JB_" file per junction-box leaf. The names come from
// the network: only 2 to 20 ASCII letters and digits are taken, and only such folders are listed; links on
// the device are neither listed nor followed.
class SetupFileController : public QObject
{
    Q_OBJECT
public:
    SetupFileController(ESStorageDeviceController* controller, enum_LogToDevice device, QString folder, QObject* parent);

    static bool isAcceptedSetupName(const QString& name);

private slots:
    void setDevicePresenceInfo(enum_LogToDevice dev, bool is_present);
    void saveJbSetups(QString tag);
    void loadJbSetups(QString tag);
    void processRequestForAvailableSetups(int request);

private:
    void resetCommand(const char* name, const QVariant& idle);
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
};

#endif // SETUPFILECONTROLLER_H
