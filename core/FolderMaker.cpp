#include "core/FolderMaker.h"

#include "core/FileSystemSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
// Why a folder could not be made: the system's reason, and the part of its path that failed.
struct Failure
{
    QString reason;
    QString failedPart;
};

// The folders that could not be made, by their clean absolute path; written and read from the pool's and the
// print jobs' threads as well.
QMutex keptMutex;
QHash<QString, Failure>& kept()
{
    static QHash<QString, Failure> reasons;
    return reasons;
}

bool isFolder(const QByteArray& path)
{
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The system's reason, empty when the folder is there; the part that could not be made in failed.
QString attempt(const QString& path, QString* failed)
{
    if (isFolder(QFile::encodeName(path)))
        return QString();
    const QStringList parts = path.split(QLatin1Char('/'));
    QString made;
    QString parent;
    QByteArray firstMade;
    QByteArray firstParent;
    for (int index = 0; index < parts.size(); ++index) {
        parent = made;
        made += (index > 0 ? QStringLiteral("/") : QString()) + parts.at(index);
        if (parts.at(index).isEmpty() || parts.at(index) == QLatin1String("."))
            continue;
        const QByteArray name = QFile::encodeName(made);
        *failed = made;
        if (::mkdir(name.constData(), 0777) == 0) {
            if (firstMade.isEmpty()) {
                firstMade = name;
                firstParent = parent.isEmpty() && made.startsWith(QLatin1Char('/')) ? QByteArray("/")
                                                                                    : QFile::encodeName(parent);
            }
            continue;
        }
        const int error = errno;
        if (error != EEXIST)
            return systemReason(error);
        if (!isFolder(name))
            return systemReason(ENOTDIR);
    }
    // The folders made last through a loss of power: each holds the entry of the next, and the first stands in
    // a folder that was there. Files are written into them and synced, and their names must not vanish.
    if (!firstMade.isEmpty()) {
        FileSystemSteps& steps = FileSystemSteps::current();
        for (QByteArray folder = QFile::encodeName(made); folder.size() >= firstMade.size();
             folder.truncate(qMax(0, folder.lastIndexOf('/'))))
            steps.syncFolder(folder);
        steps.syncFolder(firstParent);
    }
    return QString();
}
}

QString FolderMaker::make(const QString& path)
{
    QString failed;
    const QString reason = attempt(QDir::cleanPath(path), &failed);
    const auto key = [](const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); };
    QMutexLocker locker(&keptMutex);
    if (reason.isEmpty()) {
        // The folder and every one above it are there now, and so is any part that failed for a folder below.
        for (QString folder = key(path);; folder = QFileInfo(folder).path()) {
            kept().remove(folder);
            if (QFileInfo(folder).path() == folder)
                break;
        }
        for (auto entry = kept().begin(); entry != kept().end();) {
            if (isFolder(QFile::encodeName(entry.value().failedPart)))
                entry = kept().erase(entry);
            else
                ++entry;
        }
        return reason;
    }
    // A file in the folder or in one between it and the part that failed finds the reason above it.
    const Failure failure{reason, key(failed)};
    kept().insert(key(path), failure);
    kept().insert(key(failed), failure);
    return reason;
}

QString FolderMaker::reasonFor(const QString& filePath, const QString& problem)
{
    QString folder = QDir::cleanPath(QFileInfo(filePath).absolutePath());
    QMutexLocker locker(&keptMutex);
    if (kept().isEmpty())
        return problem;
    for (;;) {
        if (isFolder(QFile::encodeName(folder)))
            return problem;
        const auto found = kept().constFind(folder);
        if (found != kept().constEnd()) {
            // The part that failed has been made since, by this program or another: the reason no longer holds.
            if (isFolder(QFile::encodeName(found.value().failedPart)))
                return problem;
            return found.value().reason;
        }
        const QString above = QFileInfo(folder).path();
        if (above == folder)
            return problem;
        folder = above;
    }
}
