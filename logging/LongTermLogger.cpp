/*
 * Writes batches of history points to numbered files and keeps the number of the next file across
 * restarts. A batch is named on the caller's thread and written by a pool thread that works on its
 * own copies. The same number lives in newestNumber, in the header and in the number file, and
 * each operation that uses numbers up must bring all three into line. Changing the device only
 * rebuilds paths and folders; the numbering continues.
 */
#include "logging/LongTermLogger.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "core/ApplicationClock.h"
#include "core/RegularFile.h"
#include "core/WholeFileSave.h"
#include "logging/SharedFolder.h"

namespace {

// Runs on a pool thread and touches nothing of the logger, so it needs no lock. Failures are only
// logged, as no caller waits for a result.
void writeLongTermFile(const QList<BasicHistoryPoint>& points, const QString& fileName, const HistoryFileHeader& header)
{
    RegularFile file(fileName);
    // A link on the device would take the history to whatever file it names.
    const RegularFile::Opening opening = file.open(QIODevice::WriteOnly, RegularFile::Links::Refused);
    if (opening == RegularFile::Opening::SymbolicLink) {
        qDebug().noquote() << "Long-term history file is a symbolic link, not written: " + fileName;
        return;
    }
    if (opening == RegularFile::Opening::NotRegular) {
        qDebug().noquote() << "Long-term history file is not a regular file, not written: " + fileName;
        return;
    }
    if (opening != RegularFile::Opening::Opened) {
        qDebug() << "Can't open file for writing!";
        return;
    }
    QDataStream stream(&file.device());
    stream << header << points;
    // QFile buffers its output, so a failed write may show only here; the result is taken before
    // the file is closed.
    const bool flushed = file.device().flush();
    file.close();
    // A full device lets the open succeed and fails the writes.
    if (stream.status() != QDataStream::Ok || !flushed || file.device().error() != QFileDevice::NoError)
        qWarning().noquote()
            << QStringLiteral("Long-term history file %1 not written: %2").arg(fileName, file.device().errorString());
}

} // namespace

LongTermLogger::LongTermLogger(int channel, bool loggingPossible, const QString& devicePath, bool recordingOn,
                               const QString& storagePath, QObject* parent)
    : QObject(parent)
    , loggingPossible(loggingPossible)
    , recordingOn(recordingOn)
    , devicePath(devicePath)
    , longTermFolderName(QStringLiteral("/HDX_Long_Term_History"))
    , channelFolderName(QStringLiteral("/Ch") + QString::number(channel))
    , channel(quint32(channel))
    , baseFileName(QStringLiteral("HDX_History"))
{
    // Queued signal connections need the list type registered under this name.
    qRegisterMetaType<QList<BasicHistoryPoint>>("QList<BasicHistoryPoint>");
    numberFilePath = storagePath + longTermFolderName + QStringLiteral("/Newest_File_Number_Ch") + QString::number(channel);
    rebuildPaths();
    // The number file lies in this folder, so it has to exist before saveNumberFile() below. It is
    // made even when logging to the device is not possible.
    createSharedFolder(storagePath + longTermFolderName);
    if (loggingPossible)
        makeDeviceFolders();

    RegularFile numberFile(numberFilePath);
    const RegularFile::Opening opening = numberFile.open(QIODevice::ReadOnly);
    if (opening == RegularFile::Opening::Opened) {
        QDataStream stream(&numberFile.device());
        stream >> newestNumber;
        // A truncated number file starts the numbering at 0, as a missing one does.
        if (stream.status() != QDataStream::Ok)
            newestNumber = 0;
    } else if (opening == RegularFile::Opening::NotRegular) {
        qDebug().noquote() << "Long-term history number file is not a regular file, not read: " + numberFilePath;
    }
    saveNumberFile();
    // The member is named explicitly because the constructor's int parameter hides it. The header
    // starts with the number just loaded.
    header = HistoryFileHeader(this->channel, newestNumber);
}

// Goes from the outer folder to the inner one, because dirPath lies inside the first. Needs
// rebuildPaths() to have run for the current device.
void LongTermLogger::makeDeviceFolders()
{
    createSharedFolder(devicePath + longTermFolderName);
    createSharedFolder(dirPath);
}

// dirPath and filePrefix are stored results, so this must follow each change of devicePath.
// filePrefix builds on the dirPath set just before it.
void LongTermLogger::rebuildPaths()
{
    dirPath = devicePath + longTermFolderName + channelFolderName;
    filePrefix = dirPath + QLatin1Char('/') + baseFileName;
}

// Stores newestNumber as it stands, so callers update it first. A failed save is only reported,
// and the number in memory stays in use.
void LongTermLogger::saveNumberFile()
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << newestNumber;
    QString problem;
    if (WholeFileSave::save(numberFilePath, bytes, RegularFile::Links::Refused, &problem) != WholeFileSave::Outcome::Saved)
        qWarning().noquote() << "Long-term history number not stored: " + numberFilePath + ": " + problem;
}

// Does nothing unless logging is possible and recording is on. An empty batch still produces a
// file and uses up a number.
void LongTermLogger::recordToFile(QList<BasicHistoryPoint> points)
{
    if (!loggingPossible || !recordingOn)
        return;
    // Without the UTC correction, or without points, the header carries null times instead of
    // times that cannot be relied on.
    if (isUtcCorrectionUsed() && !points.isEmpty())
        header.setTimes(points.first().time.toUTC(), points.last().time.toUTC());
    else
        header.setTimes(QDateTime(), QDateTime());
    const QString fileName = filePrefix + header.fileName();
    // The arguments are copied into the job, so the header can move on to the next number below
    // while the file is still being written.
    QtConcurrent::run(QThreadPool::globalInstance(), writeLongTermFile, points, fileName, header);

    // The number moves on once the job is queued, whatever its outcome. The signal and the number
    // file both carry the number of the next file.
    header.incrementOrdinalNumber();
    newestNumber = header.ordinalNumber();
    emit newOrdinalNumber(newestNumber);
    saveNumberFile();
}

// The paths are rebuilt even when logging is not possible, so a later setLoggingPossible(true)
// makes the folders on the right device.
void LongTermLogger::setDevice(bool logging_possible, bool, QString dev_path)
{
    loggingPossible = logging_possible;
    devicePath = dev_path;
    rebuildPaths();
    if (loggingPossible)
        makeDeviceFolders();
}

void LongTermLogger::setLoggingPossible(bool is_possible)
{
    loggingPossible = is_possible;
    if (loggingPossible)
        makeDeviceFolders();
}

// Reads only the header at the start of the file and builds the name from it. A file that does not
// open gives an empty name.
QString LongTermLogger::nameFromHeaderOf(const QString& path) const
{
    RegularFile file(path);
    if (file.open(QIODevice::ReadOnly) != RegularFile::Opening::Opened)
        return QString();
    QDataStream stream(&file.device());
    HistoryFileHeader fileHeader;
    stream >> fileHeader;
    // Raises an old number to the next free one, so the copy does not take the name of an earlier
    // file; a higher number stays.
    if (fileHeader.ordinalNumber() < newestNumber)
        fileHeader.setOrdinalNumber(newestNumber);
    return fileHeader.fileName();
}

void LongTermLogger::copyShortHistoryFiles(const QString& path)
{
    if (path.isEmpty() || !loggingPossible)
        return;
    if (QFile::exists(path)) {
        const QString longName = filePrefix + nameFromHeaderOf(path) + QStringLiteral("_OL");
        // Must come before the second name is built, since nameFromHeaderOf() reads newestNumber.
        // Starting at 12 with older headers, the copies get 12 and 13 and the next batch 14. Both
        // numbers are used up even if a copy fails.
        ++newestNumber;
        const QString shortPath = path + QStringLiteral("_short");
        const QString shortName = filePrefix + nameFromHeaderOf(shortPath) + QStringLiteral("_OL");
        ++newestNumber;
        // A FIFO or a device in place of the source is not copied.
        const auto copyRegular = [](const QString& source, const QString& destination) {
            const RegularFile::Opening copied = RegularFile::copy(source, destination);
            if (copied == RegularFile::Opening::NotRegular)
                qDebug().noquote() << "History file is not a regular file, not copied: " + source;
            return copied == RegularFile::Opening::Opened;
        };
        if (copyRegular(path, longName))
            qDebug().noquote() << QStringLiteral("12h file ch: ") + QString::number(channel);
        if (copyRegular(shortPath, shortName))
            qDebug().noquote() << QStringLiteral("10min file ch: ") + QString::number(channel);
    }
    // recordToFile() takes its number from the header and then overwrites newestNumber with it, so
    // without this line the next batch would reuse the copies' numbers.
    header.setOrdinalNumber(newestNumber);
    saveNumberFile();
}
