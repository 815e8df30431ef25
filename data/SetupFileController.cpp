#include "data/SetupFileController.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QVector>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "core/ESStorageDeviceController.h"
#include "core/FolderMaker.h"
#include "core/RegularFile.h"
#include "core/StorageVolume.h"
#include "core/VolumeFileNodes.h"
#include "core/WholeFileSave.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"

namespace {
struct FileText {
    QString fileName;
    QByteArray text;
};

// Folders of stores under way, and of stored setups being replaced: hidden, and refused by the name rule, so
// that the list never shows them, a restore never reads them and they never count as stored setups.
const QString unfinishedPrefix = QStringLiteral(".unfinished-");
const QString replacedPrefix = QStringLiteral(".replaced-");

// The settings files below the object as writeAllChildrenToFiles writes them, with their texts now.
void collectFileTexts(SerializableClass* object, QVector<FileText>* files)
{
    const QList<SerializableClass*> children = object->serializableChildren();
    if (children.isEmpty()) {
        if (!object->getFileName().isEmpty() && !object->findChild<SerializableClass*>())
            files->append({object->getFileName(), object->serialize().toUtf8()});
        return;
    }
    for (SerializableClass* child : children)
        collectFileTexts(child, files);
}

enum class Kind { Missing, Link, Folder, Other };

Kind kindOf(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::Missing;
    if (S_ISLNK(status.st_mode))
        return Kind::Link;
    return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::Other;
}

// Removes the folder with everything below it; a link in its place is removed, never followed.
void removeFolder(const QString& path)
{
    if (kindOf(path) == Kind::Folder)
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

// The move lasts through a loss of power: the folder is synced under its new name, and so are the folders it
// left and entered.
bool moveFolder(const QString& from, const QString& to, QString* problem)
{
    return WholeFileSave::move(from, to, false, problem);
}

// What stores that never ended left in the stored-setups folder `base` (ending with "/"): folders written to,
// and stored setups moved aside to be replaced.
QStringList unfinishedStores(const QString& base)
{
    return QDir(base).entryList({unfinishedPrefix + QLatin1Char('*'), replacedPrefix + QLatin1Char('*')},
                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A stored setup moved aside by a store that ended before the new one took its name takes it back. Only
// names are moved: quick enough for the GUI thread, and done before stored setups are counted.
void takeBackReplacedSetups(const QString& base)
{
    for (const QString& name : unfinishedStores(base)) {
        const QString setupName = name.mid(replacedPrefix.size());
        QString ignored;
        if (name.startsWith(replacedPrefix) && SetupFileController::isAcceptedSetupName(setupName)
            && kindOf(base + name) == Kind::Folder && kindOf(base + setupName) == Kind::Missing)
            moveFolder(base + name, base + setupName, &ignored);
    }
}

// Removes what stores that never ended left, with everything below it: it may be large, so on a thread of the
// pool, one job at a time with the stores.
QString removeUnfinishedStores(const QString& base)
{
    for (const QString& name : unfinishedStores(base))
        removeFolder(base + name);
    return QString();
}

// Runs on a thread of the pool. Writes the files into a folder of their own and gives it the setup's name once
// every file is whole. Returns why the store failed, or empty.
QString writeStoredSetup(const QString& base, const QString& name, const QVector<FileText>& files,
                         const SetupFileController::StoreStepHook& hook)
{
    removeUnfinishedStores(base);
    const QString written = base + unfinishedPrefix + name;
    // A folder left that could not be removed is not written into.
    const QString folderProblem = QFileInfo::exists(written) ? QString::fromLocal8Bit(std::strerror(EEXIST))
                                                             : FolderMaker::make(written);
    if (!folderProblem.isEmpty())
        return QStringLiteral("folder not made: ") + written + QStringLiteral(": ") + folderProblem;
    for (const FileText& file : files) {
        const QString path = written + QLatin1Char('/') + file.fileName;
        if (hook)
            hook(path);
        QString problem;
        if (WholeFileSave::save(path, file.text, RegularFile::Links::Refused, &problem) != WholeFileSave::Outcome::Saved) {
            removeFolder(written);
            return file.fileName + QStringLiteral(" not written (") + problem + QLatin1Char(')');
        }
    }
    WholeFileSave::syncFolder(written);

    const QString target = base + name;
    const QString aside = base + replacedPrefix + name;
    const Kind existing = kindOf(target);
    if (existing == Kind::Link || existing == Kind::Other) {
        removeFolder(written);
        return QStringLiteral("not a folder: ") + target;
    }
    if (existing == Kind::Folder) {
        // A FIFO or a device in the stored setup is left where it is, as a settings file saved over it would be;
        // a device mounted there could not be removed with the old setup either.
        const QStringList entries = QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            const QString path = target + QLatin1Char('/') + entry;
            if (RegularFile::isSpecial(path) && kindOf(path) == Kind::Other) {
                qDebug().noquote() << "Settings file is not a regular file, not written: " + path;
                removeFolder(written);
                return QStringLiteral("not a regular file: ") + path;
            }
        }
    }
    QString problem;
    if (existing == Kind::Folder) {
        if (hook)
            hook(target);
        if (!moveFolder(target, aside, &problem)) {
            removeFolder(written);
            return QStringLiteral("stored setup not moved aside (") + problem + QLatin1Char(')');
        }
    }
    if (hook)
        hook(written);
    if (!moveFolder(written, target, &problem)) {
        QString ignored;
        if (existing == Kind::Folder)
            moveFolder(aside, target, &ignored);
        removeFolder(written);
        return QStringLiteral("stored setup not put in place (") + problem + QLatin1Char(')');
    }
    if (existing == Kind::Folder) {
        if (hook)
            hook(aside);
        removeFolder(aside);
    }
    return QString();
}

// The folders a list did not show, for one line however many there are and whatever their names hold: their
// count and the first few names, each cut, quoted and with its control characters written as escapes.
QString notListedFolders(const QStringList& names)
{
    constexpr int namesShown = 3;
    constexpr int longestNameShown = 32;
    QStringList shown;
    for (const QString& name : names.mid(0, namesShown)) {
        QString quoted;
        QDebug(&quoted).nospace() << name.left(longestNameShown);
        shown << (name.size() > longestNameShown ? quoted + QStringLiteral("...") : quoted);
    }
    if (names.size() > namesShown)
        shown << QStringLiteral("...");
    return QString::number(names.size()) + QStringLiteral(" (") + shown.join(QStringLiteral(", ")) + QLatin1Char(')');
}
} // namespace

SetupFileController::SetupFileController(ESStorageDeviceController* controller, enum_LogToDevice device, QString folder,
                                         QObject* parent)
    : QObject(parent)
    , storageController(controller)
    , device(device)
    , folder(folder)
    , pace(new QTimer(this))
    , listPace(new QTimer(this))
    , volume(new SystemStorageVolume)
    , fileNodeCount(&VolumeFileNodes::available)
{
    devicePath = storageController->getDevicePath(device);
    devicePresent = storageController->isDevicePresent(device);
    savedSetupsPath = devicePath + folder;
    directory.setPath(savedSetupsPath);
    // Links on the device are never stored setups: they may point anywhere. Hidden folders are those of stores
    // under way.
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

    pace->setObjectName(QStringLiteral("setupCommandTimer"));
    pace->setSingleShot(true);
    connect(pace, &QTimer::timeout, this, &SetupFileController::startNext);
    listPace->setObjectName(QStringLiteral("setupListTimer"));
    listPace->setSingleShot(true);
    connect(listPace, &QTimer::timeout, this, &SetupFileController::listPaceEnded);
    connect(&storeWatcher, &QFutureWatcher<QString>::finished, this, &SetupFileController::storeWritten);

    const QString base = QDir::cleanPath(savedSetupsPath) + QLatin1Char('/');
    if (devicePresent && linkInTheWay().isEmpty() && QFileInfo(base).isDir()) {
        takeBackReplacedSetups(base);
        // Commands wait for the removal as for a store.
        if (!unfinishedStores(base).isEmpty()) {
            storing = true;
            storeWatcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), removeUnfinishedStores, base));
        }
    }
}

// A store still writing goes on in the pool; its end is no longer watched. A store still waiting is not made.
SetupFileController::~SetupFileController()
{
    for (const Command& command : qAsConst(waiting)) {
        if (command.work == Work::Store)
            qDebug().noquote() << "SetupFileController::saveJbSetups - store waiting at the end dropped, not stored: " + command.name;
    }
}

void SetupFileController::setVolume(StorageVolume* newVolume)
{
    volume.reset(newVolume);
}

void SetupFileController::setFileNodeCount(std::function<qint64(const QString&)> count)
{
    fileNodeCount = std::move(count);
}

void SetupFileController::setStoreStepHook(StoreStepHook hook)
{
    storeStepHook = std::move(hook);
}

bool SetupFileController::isAcceptedSetupName(const QString& name)
{
    // The whole name: "$" alone would let a final line end through.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]{2,20}")));
    return rule.match(name).hasMatch();
}

int SetupFileController::intervalMs()
{
    return CoalescedSetupWriter::instance()->intervalMs();
}

QString SetupFileController::linkInTheWay(const QString& name) const
{
    QStringList paths = {QDir::cleanPath(devicePath), QDir::cleanPath(savedSetupsPath)};
    if (!name.isEmpty())
        paths << QDir::cleanPath(savedSetupsPath) + QLatin1Char('/') + name;
    for (const QString& path : qAsConst(paths)) {
        if (kindOf(path) == Kind::Link)
            return path;
    }
    return QString();
}

QStringList SetupFileController::storedSetupNames(QStringList* skipped)
{
    directory.refresh();
    QStringList names = directory.entryList();
    for (auto it = names.begin(); it != names.end();) {
        if (isAcceptedSetupName(*it)) {
            ++it;
            continue;
        }
        if (skipped)
            skipped->append(*it);
        it = names.erase(it);
    }
    return names;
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
        if (it->work != work) {
            ++it;
            continue;
        }
        if (work == Work::Store && it->name != name)
            qDebug().noquote() << "SetupFileController::saveJbSetups - waiting store replaced by one of " + name
                    + ", not stored: " + it->name;
        it = waiting.erase(it);
    }
    waiting.append({work, name});
    startNext();
}

// The pacing timer runs for an interval after each start; when it ends, the next waiting command may start.
void SetupFileController::startNext()
{
    if (storing || waiting.isEmpty() || pace->isActive())
        return;
    const Command next = waiting.takeFirst();
    if (intervalMs() > 0)
        pace->start(intervalMs());
    if (next.work == Work::Store)
        store(next.name);
    else
        restore(next.name);
    startNext();
}

void SetupFileController::storeWritten()
{
    storing = false;
    const QString failure = storeWatcher.result();
    if (!failure.isEmpty())
        qDebug().noquote() << "SetupFileController::saveJbSetups - " + failure + ", not stored: " + storingName;
    startNext();
}

void SetupFileController::store(const QString& name)
{
    if (!devicePresent) {
        qDebug().noquote() << "SetupFileController::saveJbSetups - device absent, not stored: " + name;
        return;
    }
    QString link = linkInTheWay();
    if (link.isEmpty()) {
        FolderMaker::make(savedSetupsPath);
        link = linkInTheWay(name);
    }
    if (!link.isEmpty()) {
        qDebug().noquote() << "SetupFileController::saveJbSetups - symbolic link at " + link + ", not stored: " + name;
        return;
    }
    const QString base = QDir::cleanPath(savedSetupsPath) + QLatin1Char('/');
    // Before counting: a stored setup an unfinished store moved aside may take its name back.
    takeBackReplacedSetups(base);
    QVector<FileText> files;
    collectFileTexts(setupRoot, &files);
    qint64 bytes = 0;
    for (const FileText& file : qAsConst(files))
        bytes += file.text.size();
    const QString refusal = storeRefusal(base + name, bytes, files.size());
    if (!refusal.isEmpty()) {
        if (!refusalReported)
            qDebug().noquote() << "SetupFileController::saveJbSetups - " + refusal + ", not stored: " + name;
        refusalReported = true;
        return;
    }
    refusalReported = false;
    storing = true;
    storingName = name;
    storeWatcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), writeStoredSetup, base, name, files, storeStepHook));
}

QString SetupFileController::storeRefusal(const QString& target, qint64 bytes, int files)
{
    if (kindOf(target) != Kind::Folder && storedSetupNames().size() >= maxStoredSetups)
        return QStringLiteral("%1 stored setups already").arg(maxStoredSetups);
    volume->setPath(savedSetupsPath);
    qint64 available = -1;
    if (volume->isValidAndReady()) {
        volume->refresh();
        available = volume->bytesAvailable();
    }
    const qint64 floor = StorageVolume::keptFreeBytes;
    if (available - bytes < floor)
        return QStringLiteral("%1 bytes available on the device, %2 kept free").arg(available).arg(floor);
    // A node for each file, one for the folder and one for the temporary file each file is written through.
    const qint64 nodes = fileNodeCount(savedSetupsPath);
    if (nodes >= 0 && nodes - (files + 2) < minimumFreeFileNodes)
        return QStringLiteral("%1 file nodes free on the device, %2 kept free").arg(nodes).arg(minimumFreeFileNodes);
    return QString();
}

void SetupFileController::restore(const QString& name)
{
    if (!devicePresent) {
        qDebug().noquote() << "SetupFileController::loadJbSetups - device absent, not restored: " + name;
        return;
    }
    const QString link = linkInTheWay(name);
    if (!link.isEmpty()) {
        qDebug().noquote() << "SetupFileController::loadJbSetups - symbolic link at " + link + ", not restored: " + name;
        return;
    }
    const QString source = QDir::cleanPath(savedSetupsPath) + QLatin1Char('/') + name + QLatin1Char('/');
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

// Each request is reset and sent back at once; the list goes out at most once an interval.
void SetupFileController::processRequestForAvailableSetups(int request)
{
    if (request == 0)
        return;
    qDebug().noquote() << "request received";
    resetCommand("RequestAvailableSetupsList", 0);
    if (listPace->isActive())
        listDue = true;
    else
        sendAvailableSetups();
}

void SetupFileController::listPaceEnded()
{
    if (listDue)
        sendAvailableSetups();
}

void SetupFileController::sendAvailableSetups()
{
    listDue = false;
    if (intervalMs() > 0)
        listPace->start(intervalMs());
    QString answer;
    const QString link = devicePresent ? linkInTheWay() : QString();
    if (!link.isEmpty()) {
        qDebug().noquote() << "SetupFileController - symbolic link at " + link + ", stored setups not listed";
    } else if (devicePresent && QFileInfo(savedSetupsPath).isDir()) {
        QStringList skipped;
        answer = storedSetupNames(&skipped).join(QLatin1Char('?'));
        if (!skipped.isEmpty())
            qDebug().noquote() << "SetupFileController - stored setup folders not listed: " + notListedFolders(skipped);
    }
    if (answer.isEmpty())
        answer = QStringLiteral("?");
    if (options->AvailableSetupsList() != answer)
        options->setAvailableSetupsList(answer);
    options->serializeSinglePropertyByName(QStringLiteral("AvailableSetupsList"));
}
