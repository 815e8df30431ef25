#include "data/SetupFileController.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/ESStorageDeviceController.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"

SetupFileController::SetupFileController(ESStorageDeviceController* controller, enum_LogToDevice device, QString folder,
                                         QObject* parent)
    : QObject(parent)
    , storageController(controller)
    , device(device)
    , folder(folder)
{
    devicePath = storageController->getDevicePath(device);
    devicePresent = storageController->isDevicePresent(device);
    savedSetupsPath = devicePath + folder;
    directory.setPath(savedSetupsPath);
    // Links on the device are never stored setups: they may point anywhere.
    directory.setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    directory.setSorting(QDir::Name | QDir::IgnoreCase);

    setupRoot = ESDataClass::instance()->getSetup();
    options = setupRoot->getSetupSetup()->OptionsSetup();

    connect(storageController, &ESStorageDeviceController::esDevicePresenceChanged, this,
            &SetupFileController::setDevicePresenceInfo);
    connect(options, &ESOptionsSetup::SetupSaveChanged, this, &SetupFileController::saveJbSetups, Qt::QueuedConnection);
    connect(options, &ESOptionsSetup::SetupRestoreChanged, this, &SetupFileController::loadJbSetups, Qt::QueuedConnection);
    connect(options, &ESOptionsSetup::RequestAvailableSetupsListChanged, this,
            &SetupFileController::processRequestForAvailableSetups, Qt::QueuedConnection);
}

bool SetupFileController::isAcceptedSetupName(const QString& name)
{
    // The whole name: "$" alone would let a final line end through.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]{2,20}")));
    return rule.match(name).hasMatch();
}

QString SetupFileController::storedSetupFolder(const QString& name) const
{
    QString base = QDir(savedSetupsPath).canonicalPath();
    if (base.isEmpty()) {
        // No stored-setups folder yet: nothing there to follow, unless the name itself is a dangling link.
        base = QDir::cleanPath(QDir(savedSetupsPath).absolutePath());
        if (QFileInfo(base).isSymLink())
            return QString();
    }
    const QString target = base + QLatin1Char('/') + name;
    const QFileInfo info(target);
    if (info.isSymLink() || (info.exists() && info.canonicalFilePath() != target))
        return QString();
    return target + QLatin1Char('/');
}

void SetupFileController::setDevicePresenceInfo(enum_LogToDevice dev, bool is_present)
{
    if (dev == device)
        devicePresent = is_present;
}

// Writing the idle value announces it; the queued command slot then sees the idle value and returns.
void SetupFileController::resetCommand(const char* name, const QVariant& idle)
{
    if (options->property(name) != idle)
        options->setProperty(name, idle);
    options->serializeSinglePropertyByName(QString::fromLatin1(name));
    options->saveToFile();
}

void SetupFileController::saveJbSetups(QString tag)
{
    if (tag == QLatin1String("_"))
        return;
    resetCommand("SetupSave", QStringLiteral("_"));
    if (!isAcceptedSetupName(tag)) {
        qDebug().noquote() << "SetupFileController::saveJbSetups - setup name refused: " + tag;
        return;
    }
    if (!devicePresent)
        return;
    QDir().mkpath(savedSetupsPath);
    const QString target = storedSetupFolder(tag);
    if (target.isEmpty()) {
        qDebug().noquote() << "SetupFileController::saveJbSetups - stored setup outside " + savedSetupsPath + " refused: " + tag;
        return;
    }
    if (QDir().mkpath(target))
        setupRoot->writeAllChildrenToFiles(target);
}

void SetupFileController::loadJbSetups(QString tag)
{
    if (tag == QLatin1String("_"))
        return;
    resetCommand("SetupRestore", QStringLiteral("_"));
    if (!isAcceptedSetupName(tag)) {
        qDebug().noquote() << "SetupFileController::loadJbSetups - setup name refused: " + tag;
        return;
    }
    if (!devicePresent)
        return;
    const QString source = storedSetupFolder(tag);
    if (source.isEmpty()) {
        qDebug().noquote() << "SetupFileController::loadJbSetups - stored setup outside " + savedSetupsPath + " refused: " + tag;
        return;
    }
    setupRoot->readAllChildrenFromFiles(source, ESDataClass::instance()->getJbRestoreExclusionsExceptIO());
    setupRoot->serializeForSending(QStringList());
}

void SetupFileController::processRequestForAvailableSetups(int request)
{
    if (request == 0)
        return;
    qDebug().noquote() << "request received";
    resetCommand("RequestAvailableSetupsList", 0);

    QString answer;
    directory.refresh();
    if (devicePresent && directory.exists()) {
        QStringList names = directory.entryList();
        for (auto it = names.begin(); it != names.end();) {
            if (!isAcceptedSetupName(*it)) {
                qDebug().noquote() << "SetupFileController - stored setup folder not listed: " + *it;
                it = names.erase(it);
            } else {
                ++it;
            }
        }
        answer = names.join(QLatin1Char('?'));
        if (answer.isEmpty())
            answer = QStringLiteral("?");
    } else {
        answer = QStringLiteral("?");
    }
    if (options->AvailableSetupsList() != answer)
        options->setAvailableSetupsList(answer);
    options->serializeSinglePropertyByName(QStringLiteral("AvailableSetupsList"));
}
