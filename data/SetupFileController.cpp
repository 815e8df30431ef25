#include "data/SetupFileController.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVector>
#include <QtConcurrent/QtConcurrentRun>

#include "core/ESStorageDeviceController.h"
#include "core/StorageVolume.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SettingsFileText.h"

namespace {
struct FileText {
    QString objectName;
    QString fileName;
    QString text;
};

// The settings files below the object as writeAllChildrenToFiles writes them, with their texts now.
void collectFileTexts(SerializableClass* object, QVector<FileText>* files)
{
    const QList<SerializableClass*> children = object->serializableChildren();
    if (children.isEmpty()) {
        if (!object->getFileName().isEmpty() && !object->findChild<SerializableClass*>())
            files->append({object->objectName(), object->getFileName(), object->serialize()});
        return;
    }
    for (SerializableClass* child : children)
        collectFileTexts(child, files);
}

// Runs on a thread of the pool.
void writeFileTexts(const QString& folder, const QVector<FileText>& files)
{
    for (const FileText& file : files)
        SettingsFileText(file.objectName, file.fileName, file.text).writeToFile(folder);
}
} // namespace

SetupFileController::SetupFileController(ESStorageDeviceController* controller, enum_LogToDevice device, QString folder,
                                         QObject* parent)
    : QObject(parent)
    , storageController(controller)
    , device(device)
    , folder(folder)
    , volume(new SystemStorageVolume)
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

    pace.setSingleShot(true);
    connect(&pace, &QTimer::timeout, this, &SetupFileController::startNext);
    connect(&storeWatcher, &QFutureWatcher<void>::finished, this, &SetupFileController::storeWritten);
}

// A store still writing goes on in the pool; its end is no longer watched.
SetupFileController::~SetupFileController() = default;

void SetupFileController::setVolume(StorageVolume* newVolume)
{
    volume.reset(newVolume);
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
    CoalescedSetupWriter::instance()->save(options);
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
    request(Work::Store, tag);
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
    request(Work::Restore, tag);
}

void SetupFileController::request(Work work, const QString& name)
{
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->work == work)
            it = waiting.erase(it);
        else
            ++it;
    }
    waiting.append({work, name});
    startNext();
}

void SetupFileController::startNext()
{
    if (storing || waiting.isEmpty())
        return;
    const qint64 interval = CoalescedSetupWriter::instance()->intervalMs();
    if (lastStart.isValid() && lastStart.elapsed() < interval) {
        if (!pace.isActive())
            pace.start(int(interval - lastStart.elapsed()));
        return;
    }
    const Command next = waiting.takeFirst();
    lastStart.start();
    if (next.work == Work::Store)
        store(next.name);
    else
        restore(next.name);
    startNext();
}

void SetupFileController::storeWritten()
{
    storing = false;
    startNext();
}

void SetupFileController::store(const QString& name)
{
    if (!devicePresent)
        return;
    QDir().mkpath(savedSetupsPath);
    const QString target = storedSetupFolder(name);
    if (target.isEmpty()) {
        qDebug().noquote() << "SetupFileController::saveJbSetups - stored setup outside " + savedSetupsPath + " refused: " + name;
        return;
    }
    QVector<FileText> files;
    collectFileTexts(setupRoot, &files);
    qint64 bytes = 0;
    for (const FileText& file : qAsConst(files))
        bytes += file.text.toUtf8().size();
    const QString refusal = storeRefusal(target, bytes);
    if (!refusal.isEmpty()) {
        if (!refusalReported)
            qDebug().noquote() << "SetupFileController::saveJbSetups - " + refusal + ", not stored: " + name;
        refusalReported = true;
        return;
    }
    refusalReported = false;
    if (!QDir().mkpath(target))
        return;
    storing = true;
    storeWatcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), writeFileTexts, target, files));
}

QString SetupFileController::storeRefusal(const QString& target, qint64 bytes)
{
    if (!QFileInfo::exists(target)) {
        directory.refresh();
        if (directory.count() >= uint(maxStoredSetups))
            return QStringLiteral("%1 stored setups already").arg(maxStoredSetups);
    }
    volume->setPath(savedSetupsPath);
    qint64 available = -1;
    if (volume->isValidAndReady()) {
        volume->refresh();
        available = volume->bytesAvailable();
    }
    const qint64 floor = StorageVolume::keptFreeBytes;
    if (available - bytes < floor)
        return QStringLiteral("%1 bytes available on the device, %2 kept free").arg(available).arg(floor);
    return QString();
}

void SetupFileController::restore(const QString& name)
{
    if (!devicePresent)
        return;
    const QString source = storedSetupFolder(name);
    if (source.isEmpty()) {
        qDebug().noquote() << "SetupFileController::loadJbSetups - stored setup outside " + savedSetupsPath + " refused: " + name;
        return;
    }
    // The commands are never taken from a stored setup: a stored restore command would restore again and
    // again, a stored save command store again.
    ESDataClass::ExclusionMap excluded = ESDataClass::instance()->getJbRestoreExclusionsExceptIO();
    const QStringList commands = {QStringLiteral("SetupSave"), QStringLiteral("SetupRestore"),
                                  QStringLiteral("RequestAvailableSetupsList")};
    const auto kept = excluded.find(options);
    if (kept == excluded.end())
        excluded.insert(options, commands);
    else if (!kept->isEmpty())
        *kept += commands;
    setupRoot->readAllChildrenFromFiles(source, excluded);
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
