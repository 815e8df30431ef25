/*
 * Weighs the free bytes of a volume against the configured minimum and the raw-data allowance, and
 * reports the outcome through signals. The setters only store values for the next request; the
 * volume is read when checkDisk() or calculateAvailableBytes() runs. Both share one volume object,
 * which measure() points at a path before it is read. checkDisk() goes from the cheap test to the
 * costly one: enough room ends it at once, otherwise deletionCandidates() lists the folders and
 * they go one by one until a fresh reading suffices.
 */
#include "logging/DiskSpaceChecker.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "core/StorageVolume.h"

namespace {
const QRegularExpression& logFolderName()
{
    // Anchored at the start but open at the end, so the time after "_utc" may have any form.
    // Static, so the expression is built once.
    static const QRegularExpression pattern(QStringLiteral("\\ALog_n([0-9]+)_utc"));
    return pattern;
}

// The digits as a number, so that folder 9 sorts before folder 10, which a comparison of the names
// would reverse.
qulonglong logFolderNumber(const QString& name)
{
    return logFolderName().match(name).captured(1).toULongLong();
}
}

DiskSpaceChecker::DiskSpaceChecker(QObject* parent)
    : QObject(parent)
    , volume(new SystemStorageVolume)
{
}

DiskSpaceChecker::DiskSpaceChecker(const QString& path, bool delete_data_if_full, int free_bytes_min,
                                   QDir::Filters filters, QDir::SortFlags sort_flags, QObject* parent)
    : QObject(parent)
    , path(path)
    , deleteDataIfFull(delete_data_if_full)
    , freeBytesMin(free_bytes_min)
    , filters(filters)
    , sortFlags(sort_flags)
    , volume(new SystemStorageVolume)
{
}

// Defined here, where StorageVolume is complete: the header only declares it, and the unique_ptr
// could not delete it there.
DiskSpaceChecker::~DiskSpaceChecker() = default;

void DiskSpaceChecker::setVolume(StorageVolume* newVolume)
{
    volume.reset(newVolume);
}

void DiskSpaceChecker::setPath(QString newPath)
{
    path = newPath;
}

void DiskSpaceChecker::setDeleteDataIfFull(bool del)
{
    deleteDataIfFull = del;
}

void DiskSpaceChecker::setRawDataReservedBytesMax(qlonglong size)
{
    rawDataReservedBytesMax = size;
}

void DiskSpaceChecker::setRawDataPath(QString newPath)
{
    rawDataPath = newPath;
}

void DiskSpaceChecker::setFreeBytesMin(qlonglong min)
{
    freeBytesMin = min;
}

void DiskSpaceChecker::setFilters(QDir::Filters newFilters)
{
    filters = newFilters;
}

void DiskSpaceChecker::setSortFlags(QDir::SortFlags sort_flags)
{
    sortFlags = sort_flags;
}

qlonglong DiskSpaceChecker::getFolderSize(QString folder)
{
    qlonglong size = 0;
    // An empty path must stop here, since QDir would take it for the current directory.
    if (folder.isEmpty())
        return size;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& file : files)
        size += file.size();
    // Leaving links out keeps a link to a parent folder from sending the recursion round without
    // end.
    const QStringList folders =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                      QDir::Unsorted);
    for (const QString& name : folders)
        size += getFolderSize(folder + QDir::separator() + name);
    return size;
}

void DiskSpaceChecker::measure(const QString& measuredPath)
{
    // The volume that holds the path; the root volume until the path exists.
    volume->setPath(!measuredPath.isEmpty() && QFileInfo::exists(measuredPath) ? measuredPath : QDir::rootPath());
}

QStringList DiskSpaceChecker::deletionCandidates() const
{
    if (path.isEmpty() || QDir::isRelativePath(path) || !path.endsWith(QLatin1String("/Logs"))) {
        qWarning().noquote() << "Disk check: nothing is deleted outside an absolute logs folder: " + path;
        return {};
    }
    QStringList candidates;
    const QFileInfoList entries = QDir(path).entryInfoList(filters, sortFlags);
    for (const QFileInfo& entry : entries) {
        // isDir() also holds for a link to a folder, hence the separate link test.
        if (entry.isDir() && !entry.isSymLink() && logFolderName().match(entry.fileName()).hasMatch())
            candidates << entry.fileName();
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const QString& a, const QString& b) {
        return logFolderNumber(a) < logFolderNumber(b);
    });
    return candidates;
}

void DiskSpaceChecker::checkDisk()
{
    // Example: with an allowance of 500, raw data of 200 and a minimum of 100, the reserve is 300
    // and the volume must have 400 bytes available.
    const qint64 reserve = rawDataReservedBytesMax - getFolderSize(rawDataPath);
    measure(path);
    if (!volume->isValidAndReady()) {
        emit diskFullSig(true, volume->bytesAvailable() - freeBytesMin > reserve);
        return;
    }
    volume->refresh();
    qint64 available = volume->bytesAvailable();
    if (available >= reserve + freeBytesMin) {
        emit diskFullSig(false, true);
        return;
    }
    if (!deleteDataIfFull && reserve == 0) {
        emit diskFullSig(true, true);
        return;
    }
    QStringList candidates = deletionCandidates();
    volume->refresh();
    available = volume->bytesAvailable();
    while (!candidates.isEmpty()) {
        const QString folder = path + QLatin1Char('/') + candidates.takeFirst();
        qWarning().noquote() << "Disk check: log folder deleted to make room: " + folder;
        // The folder has left the list whether or not its removal succeeds, so the loop ends even
        // when nothing can be deleted.
        QDir(folder).removeRecursively();
        volume->refresh();
        available = volume->bytesAvailable();
        if (available >= reserve + freeBytesMin) {
            emit diskFullSig(false, true);
            return;
        }
    }
    qWarning().noquote() << "Disk check: space short with no log folder left to delete: "
            + QString::number(available) + " bytes available, " + QString::number(reserve + freeBytesMin)
            + " needed";
    emit diskFullSig(true, available - freeBytesMin > reserve);
}

void DiskSpaceChecker::calculateAvailableBytes(QStringList paths, QStringList raw_data_paths)
{
    QList<qint64> result;
    for (int i = 0; i < paths.size(); ++i) {
        measure(paths.at(i));
        if (!volume->isValidAndReady()) {
            result << -1;
            continue;
        }
        volume->refresh();
        const qint64 unusedAllowance =
            rawDataReservedBytesMax - getFolderSize(raw_data_paths.value(i));
        // With 1000 bytes available, a minimum of 100 and 300 of the allowance unused, 600 remain;
        // a volume that is too full gives a negative figure.
        result << volume->bytesAvailable() - freeBytesMin - unusedAllowance;
    }
    emit availableBytesCalculated(result);
}
