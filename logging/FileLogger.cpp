/*
 * Copies files to a logging folder and removes their sources after a delay. The setters store
 * their values and rebuild the destination folder, and processFile reads that state anew for each
 * file. Depending on the outcome of the copy, the source goes to removeLater, stays, or enters a
 * short list whose oldest entries are deleted. The delayed removal runs from a timer, so the
 * object's thread needs a running event loop.
 */
#include "logging/FileLogger.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "core/RegularFile.h"
#include "logging/SharedFolder.h"

FileLogger::FileLogger(bool logging_possible, const QString& device_path, const QString& inter_device_path,
                       bool logging_on, bool delete_source, int deletion_delay_ms, QObject* parent)
    : QObject(parent)
    , loggingPossible(logging_possible)
    , devicePath(device_path)
    , interDevicePath(inter_device_path)
    , loggingOn(logging_on)
    , deleteSource(delete_source)
    , deletionDelay(deletion_delay_ms)
{
    updateDestinationFolder();
}

void FileLogger::updateDestinationFolder()
{
    // The two paths are joined as they are, so one of them has to bring the "/" between them. The
    // folder is created only while there is logging space; as the setters come through here, a
    // device that becomes usable gets its folder at that moment.
    destinationFolder = devicePath + interDevicePath;
    if (loggingPossible)
        createSharedFolder(destinationFolder);
}

void FileLogger::setDevice(bool logging_space_available, bool, QString dev_path)
{
    // Both values are stored before the update; otherwise the folder could be created on the
    // former device.
    loggingPossible = logging_space_available;
    devicePath = dev_path;
    updateDestinationFolder();
}

void FileLogger::setInterDevicePath(QString path)
{
    interDevicePath = path;
    updateDestinationFolder();
}

void FileLogger::setLoggingOn(bool logging_on)
{
    loggingOn = logging_on;
    updateDestinationFolder();
}

void FileLogger::setLoggingPossible(bool is_present)
{
    loggingPossible = is_present;
    updateDestinationFolder();
}

QString FileLogger::freeDestination(const QString& file_name) const
{
    const QString first = destinationFolder + QLatin1Char('/') + file_name;
    if (!QFileInfo::exists(first))
        return first;
    // Only the last dot counts, and a leading one does not: "marks.pdf" becomes "marks_1.pdf",
    // "a.tar.gz" becomes "a.tar_1.gz" and ".cfg" becomes ".cfg_1".
    const int dot = file_name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? file_name.left(dot) : file_name;
    const QString suffix = dot > 0 ? file_name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = destinationFolder + QLatin1Char('/') + stem + QLatin1Char('_')
            + QString::number(n) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void FileLogger::processFile(QString src_path)
{
    processFile(src_path, true);
}

void FileLogger::processFile(QString src_path, bool log_file)
{
    // Stays false when no copy is wanted or the device has no room, so with deleteSource on those
    // sources are removed without a copy.
    bool keepSource = false;
    if (log_file && loggingOn && !loggingPossible) {
        qWarning().noquote() << "File not copied, the logging device has no room for it: " + src_path;
    } else if (log_file && loggingOn) {
        // Without a "/" lastIndexOf gives -1, so the name starts at 0 and is the whole path.
        const QString fileName = src_path.mid(src_path.lastIndexOf(QLatin1Char('/')) + 1);
        const QString destination = freeDestination(fileName);
        QString problem;
        const RegularFile::Opening copied = RegularFile::copy(src_path, destination, &problem);
        if (copied == RegularFile::Opening::NotRegular) {
            qDebug().noquote() << "File is not a regular file, not copied: " + src_path;
            // Kept without an entry in the list of failed copies, so it does not count against
            // that list's limit.
            keepSource = true;
        } else if (copied == RegularFile::Opening::Opened) {
            qDebug().noquote() << "***OK: File logged! Source path: " + src_path
                    + "    Destination path: " + destination;
        } else {
            qDebug().noquote() << "File not logged! Source path: " + src_path + "    Destination path: " + destination;
            qWarning().noquote() << "File not copied, the source is kept: " + src_path + " to " + destination
                    + ": " + problem;
            keepSource = true;
            keepUncopied(src_path);
        }
    }
    if (deleteSource && !keepSource)
        removeLater(src_path);
}

void FileLogger::removeLater(const QString& src_path)
{
    // The path is captured by value, as the reference may be gone when the timer fires. With this
    // object as context, a logger destroyed within the delay removes nothing and the file stays.
    QTimer::singleShot(deletionDelay, this, [src_path] {
        qDebug().noquote() << "Deleted after processFile: " + src_path;
        QFile::remove(src_path);
    });
}

void FileLogger::keepUncopied(const QString& src_path)
{
    // A path that fails again moves to the newest end instead of taking two places: a, b, c, d and
    // then a gives b, c, d, a. A further path e would then remove b.
    keptUncopied.removeAll(src_path);
    keptUncopied.append(src_path);
    while (keptUncopied.size() > keptSourcesAtMost) {
        const QString oldest = keptUncopied.takeFirst();
        // One that is gone already is not said.
        if (QFile::remove(oldest)) {
            qDebug().noquote() << QStringLiteral("Source not copied removed, the newest %1 are kept: ")
                                          .arg(keptSourcesAtMost)
                    + oldest;
        }
    }
}
