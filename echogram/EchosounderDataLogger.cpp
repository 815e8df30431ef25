#include "echogram/EchosounderDataLogger.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTime>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <dirent.h>
#include <vector>

#include "core/ApplicationClock.h"
#include "core/FolderMaker.h"
#include "core/RegularFile.h"

namespace {

const qint64 fileSizeUnit = 5069;
const char* const nameTemplate = "EchoData_ch%1_n%2_utc%3.bin";
const char* const infoFileName = "info";
const char* const timeFormat = "yyyy_MMM_dd-hh_mm_ss";
const quint16 headerLength = 28;
// The largest sample block a record's 16-bit count holds.
const int maxSampleCount = 0xFFFF;
// Three int32.
const qint64 infoFileSize = 12;
const char* const droppedRecordLine = "Raw data record not written whole, records dropped: ";
const char* const writtenAgainLine = "Raw data records written again after %1 dropped: ";

template <typename T>
void append(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, int(sizeof(T)));
}

// A number text as single precision, 0 for an empty or unreadable text.
float floatField(const QString& text)
{
    if (text.isEmpty())
        return 0.0f;
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

// Truncated toward zero; 0 where the value has no integer (not finite or far outside the 16-bit field).
quint16 truncatedLow16(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0)
        return 0;
    return quint16(qint32(value));
}

quint16 unsigned16Field(const QString& text)
{
    bool ok = false;
    const ushort value = text.toUShort(&ok);
    return ok ? value : 0;
}

// The pair number in the name of a raw-data file, whatever its prefix ("DD_EchoData_ch1_n17_utc….bin"),
// or -1 for any other name.
int rawFileNumber(const char* name)
{
    const size_t length = std::strlen(name);
    const char* at = std::strstr(name, "EchoData_ch");
    if (!at || length < 4 || std::strcmp(name + length - 4, ".bin") != 0)
        return -1;
    at += std::strlen("EchoData_ch");
    if ((at[0] != '1' && at[0] != '2') || at[1] != '_' || at[2] != 'n')
        return -1;
    at += 3;
    int number = 0;
    int digits = 0;
    while (at[digits] >= '0' && at[digits] <= '9') {
        if (++digits > 5)
            return -1;
        number = number * 10 + (at[digits - 1] - '0');
    }
    if (digits == 0 || (digits > 1 && at[0] == '0') || std::strncmp(at + digits, "_utc", 4) != 0
        || at + digits + 4 > name + length - 4)
        return -1;
    return number;
}

} // namespace

EchosounderDataLogger::EchosounderDataLogger(QString folder, int fileSizeFactor, QObject* parent)
    : QObject(parent)
    , folder(folder)
    , maxFileSize(qint64(fileSizeFactor) * fileSizeUnit)
    , appenders{WholeRecordAppender(QLatin1String(droppedRecordLine), QLatin1String(writtenAgainLine)),
                WholeRecordAppender(QLatin1String(droppedRecordLine), QLatin1String(writtenAgainLine))}
{
    qDebug().noquote() << QStringLiteral("Max file size: ") + QString::number(maxFileSize);
    qDebug().noquote() << QStringLiteral("max files per channel: ") + QString::number(maxFilesPerChannel);
    readInfoFile();
}

EchosounderDataLogger::~EchosounderDataLogger()
{
    closeFiles();
}

QString EchosounderDataLogger::infoFilePath() const
{
    return folder + QLatin1Char('/') + QLatin1String(infoFileName);
}

QString EchosounderDataLogger::rawFileName(const QString& channel, const QString& number, const QString& time) const
{
    return QString::fromLatin1(nameTemplate).arg(channel, number, time);
}

void EchosounderDataLogger::readInfoFile()
{
    fileCount = 0;
    newestNumber = -1;
    oldestNumber = 0;
    folderAccepted = !folder.isEmpty() && QDir::isAbsolutePath(folder);
    if (!folderAccepted) {
        qDebug().noquote() << QStringLiteral("Raw data folder is not an absolute path, logging disabled: \"") + folder
                + QLatin1Char('"');
        return;
    }
    RegularFile info(infoFilePath());
    const RegularFile::Opening opening = info.open(QIODevice::ReadOnly);
    if (opening != RegularFile::Opening::Opened) {
        if (opening != RegularFile::Opening::NotRegular) {
            removeStaleRawFiles();
            return;
        }
        // A FIFO or a device in place of the counters: the files in the folder tell them.
        qDebug().noquote() << QStringLiteral("Raw data info file is not a regular file, not read: ") + infoFilePath();
        rebuildCounters();
        return;
    }
    // The counters come from the device: they are used only when the file holds exactly three numbers in
    // their ranges that agree with each other; otherwise the folder tells them.
    qint32 count = 0;
    qint32 newest = -1;
    qint32 oldest = 0;
    QDataStream stream(&info.device());
    stream >> count >> newest >> oldest;
    const bool whole = stream.status() == QDataStream::Ok && info.device().size() == infoFileSize
        && info.device().atEnd();
    info.close();
    if (!whole || !credibleCounters(count, newest, oldest)) {
        rebuildCounters();
        return;
    }
    fileCount = count;
    newestNumber = newest;
    oldestNumber = oldest;
}

bool EchosounderDataLogger::credibleCounters(qint32 count, qint32 newest, qint32 oldest) const
{
    if (count < 0 || count > maxFilesPerChannel || newest < -1 || newest >= maxFilesPerChannel || oldest < 0
        || oldest >= maxFilesPerChannel)
        return false;
    // Before the first pair there is no newest number, nothing is counted and the oldest is the first.
    if (newest == -1 || count == 0)
        return newest == -1 && count == 0 && oldest == 0;
    return true;
}

// The numbers of the raw-data files in the folder. Numbers wrap around at the maximum, so the
// oldest is the one after the widest gap between two numbers that follow each other (going round), the
// newest the one before it; between them every number counts as kept, present or not.
void EchosounderDataLogger::rebuildCounters()
{
    fileCount = 0;
    newestNumber = -1;
    oldestNumber = 0;
    // A full folder holds two hundred thousand files: read as names only.
    std::vector<bool> present(size_t(maxFilesPerChannel), false);
    int numbers = 0;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const int number = entry->d_type == DT_DIR ? -1 : rawFileNumber(entry->d_name);
            if (number >= 0 && number < maxFilesPerChannel && !present[size_t(number)]) {
                present[size_t(number)] = true;
                ++numbers;
            }
        }
        ::closedir(dir);
    }
    if (numbers > 0) {
        // The gap that goes round from the highest to the lowest number wins a tie: plain order.
        qint32 lowest = 0;
        while (!present[size_t(lowest)])
            ++lowest;
        qint32 highest = maxFilesPerChannel - 1;
        while (!present[size_t(highest)])
            --highest;
        qint32 widest = lowest + maxFilesPerChannel - highest;
        oldestNumber = lowest;
        newestNumber = highest;
        qint32 previous = lowest;
        for (qint32 number = lowest + 1; number <= highest; ++number) {
            if (!present[size_t(number)])
                continue;
            if (number - previous > widest) {
                widest = number - previous;
                oldestNumber = number;
                newestNumber = previous;
            }
            previous = number;
        }
        fileCount = (newestNumber - oldestNumber + maxFilesPerChannel) % maxFilesPerChannel + 1;
    }
    qDebug().noquote() << QStringLiteral("Raw data counters rebuilt from the folder: %1 (count %2, newest %3, oldest %4)")
                              .arg(infoFilePath())
                              .arg(fileCount)
                              .arg(newestNumber)
                              .arg(oldestNumber);
}

// Without counters the numbers of the files on the device are unknown: the raw-data files and the info
// file are removed, nothing else in the folder.
void EchosounderDataLogger::removeStaleRawFiles()
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    const QStringList pattern{QLatin1Char('*') + rawFileName("*", "*", "*")};
    for (const QString& name : dir.entryList(pattern, QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive))
        dir.remove(name);
    if (QFileInfo(infoFilePath()).isFile())
        dir.remove(QLatin1String(infoFileName));
}

void EchosounderDataLogger::writeInfoFile()
{
    RegularFile info(infoFilePath());
    // A link on the device would take the counters to whatever file it names.
    const RegularFile::Opening opening = info.open(QIODevice::WriteOnly | QIODevice::Truncate, RegularFile::Links::Refused);
    if (opening != RegularFile::Opening::Opened) {
        if (opening == RegularFile::Opening::SymbolicLink)
            qDebug().noquote() << QStringLiteral("Raw data info file is a symbolic link, not written: ") + infoFilePath();
        if (opening == RegularFile::Opening::NotRegular)
            qDebug().noquote() << QStringLiteral("Raw data info file is not a regular file, not written: ") + infoFilePath();
        return;
    }
    QDataStream stream(&info.device());
    stream << fileCount << newestNumber << oldestNumber;
    info.device().flush();
}

void EchosounderDataLogger::receivedDataForLogging(QByteArray raw_buffer, QString info, int channel)
{
    if (!loggingOn || !deviceKnown || !folderAccepted)
        return;
    if (!ch1File) {
        qDebug() << "receivedDataForLogging";
        changeFile();
    }
    logSensorData(raw_buffer, info, channel);
}

void EchosounderDataLogger::logSensorData(const QByteArray& raw_buffer, const QString& info, int channel)
{
    const int index = channel == 0 ? 0 : 1;
    // A longer block would not match its count: a reader steps from record to record by the count, and
    // every later record of the file would be lost to it.
    if (raw_buffer.size() > maxSampleCount) {
        appenders[index].refused((index == 0 ? *ch1File : *ch2File).fileName(),
                                 QStringLiteral("Sample block of %1 bytes, longer than %2")
                                     .arg(raw_buffer.size())
                                     .arg(maxSampleCount));
        return;
    }
    if (ch1File->device().size() >= maxFileSize || ch2File->device().size() >= maxFileSize) {
        qDebug() << "logSensorData";
        changeFile();
    }
    QByteArray record = buildRecordHeader(info);
    append(record, quint16(raw_buffer.size()));
    record.append(raw_buffer);

    RegularFile& target = index == 0 ? *ch1File : *ch2File;
    // A link on the device would take the records to whatever file it names.
    const RegularFile::Opening opening = target.open(QIODevice::Append, RegularFile::Links::Refused);
    if (opening != RegularFile::Opening::Opened) {
        // Said once per file: the pings keep coming.
        const bool refused = opening == RegularFile::Opening::NotRegular || opening == RegularFile::Opening::SymbolicLink;
        if (refused && !refusedFile[index])
            qDebug().noquote() << (opening == RegularFile::Opening::SymbolicLink
                                       ? QStringLiteral("Raw data file is a symbolic link, records dropped: ")
                                       : QStringLiteral("Raw data file is not a regular file, records dropped: "))
                    + target.fileName();
        refusedFile[index] = refused;
        if (!refused)
            appenders[index].droppedUnopened();
        return;
    }
    appenders[index].append(target, record, QIODevice::Append, RegularFile::Links::Refused);
}

QByteArray EchosounderDataLogger::buildRecordHeader(const QString& info)
{
    const QStringList fields = info.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const auto field = [&fields](int index) { return index < fields.size() ? fields.at(index) : QString(); };

    const QTime time = QTime::fromString(field(1), QStringLiteral("hh-mm-ss-zzz"));
    const quint32 secondsOfDay = time.isValid() ? quint32(time.msecsSinceStartOfDay() / 1000) : 0;
    const quint16 depth = truncatedLow16(double(floatField(field(2))) * 10.0);
    const quint16 noiseLevel = unsigned16Field(field(6));
    const quint16 minSnr = truncatedLow16(double(floatField(field(12))));
    const quint16 startingIndex = unsigned16Field(field(14));

    QByteArray header;
    header.reserve(headerLength + 2);
    append(header, headerLength);
    append(header, secondsOfDay);
    append(header, depth);
    append(header, noiseLevel);
    append(header, startingIndex);
    append(header, minSnr);
    append(header, quint32(4));
    append(header, quint32(5));
    append(header, quint32(5));
    append(header, quint32(5));
    return header;
}

void EchosounderDataLogger::changeFile()
{
    qDebug() << "Change file";
    closeFiles();
    createNewFiles();
}

void EchosounderDataLogger::closeFiles()
{
    for (std::unique_ptr<RegularFile>* file : {&ch1File, &ch2File}) {
        if (!*file)
            continue;
        (*file)->close();
        renameWithImportancePrefix((*file)->fileName());
        file->reset();
    }
}

void EchosounderDataLogger::createNewFiles()
{
    FolderMaker::make(folder);
    newestNumber += 1;
    if (newestNumber == maxFilesPerChannel)
        newestNumber = 0;
    fileCount += 1;
    if (fileCount > maxFilesPerChannel) {
        qDebug().noquote() << QStringLiteral("max number of files reached, delete oldest: ") + QString::number(fileCount);
        deleteOldestFiles();
    }
    qDebug().noquote() << QStringLiteral("creating new files, newest and oldest numbers: ") + QString::number(newestNumber)
            + QLatin1Char(' ') + QString::number(oldestNumber);

    const QString time = currentUtcDateTimeString(QLatin1String(timeFormat));
    const QString number = QString::number(newestNumber);
    ch1File = std::make_unique<RegularFile>(folder + QLatin1Char('/') + rawFileName("1", number, time));
    ch2File = std::make_unique<RegularFile>(folder + QLatin1Char('/') + rawFileName("2", number, time));
    fileImportance = 0;
    refusedFile[0] = false;
    refusedFile[1] = false;
    appenders[0].forgetCut();
    appenders[1].forgetCut();
    writeInfoFile();
}

void EchosounderDataLogger::renameWithImportancePrefix(const QString& path) const
{
    const char* prefix = fileImportance == 3 ? "AA_" : fileImportance == 2 ? "BB_" : fileImportance == 1 ? "CC_" : "DD_";
    QStringList parts = path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    parts.last().prepend(QLatin1String(prefix));
    if (QFileInfo::exists(path))
        QFile::rename(path, parts.join(QLatin1Char('/')));
}

void EchosounderDataLogger::deleteOldestFiles()
{
    const QString pattern = QLatin1Char('*') + rawFileName("*", QString::number(oldestNumber), "*");
    qDebug().noquote() << QStringLiteral("REGEX: ") + pattern;
    QDir dir(folder);
    // A full folder holds two hundred thousand files: unsorted, as nothing here needs an order.
    for (const QString& name : dir.entryList(QStringList{pattern}, QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive,
                                             QDir::NoSort)) {
        qDebug().noquote() << QStringLiteral("file name: ") + name;
        dir.remove(name);
    }
    oldestNumber += 1;
    if (oldestNumber == maxFilesPerChannel)
        oldestNumber = 0;
    fileCount -= 1;
    writeInfoFile();
}

void EchosounderDataLogger::startStopLogging(bool logging_on)
{
    if (logging_on == loggingOn)
        return;
    loggingOn = logging_on;
    if (!loggingOn)
        closeFiles();
}

void EchosounderDataLogger::setDeviceInfo(bool is_logging_possible, QString path)
{
    closeFiles();
    folder = path;
    readInfoFile();
    qDebug().noquote() << QStringLiteral("logging posssible: ") + (is_logging_possible ? "true" : "false");
    deviceKnown = true;
    if (loggingOn && folderAccepted)
        changeFile();
}

void EchosounderDataLogger::fileImportanceChanged(int v)
{
    if (v > fileImportance)
        fileImportance = v;
}
