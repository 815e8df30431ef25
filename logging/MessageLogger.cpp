/*
 * Keeps one recorder per port and passes each message to it if the port is switched on. Two
 * collections hold the recorders: the map finds one by port and owns it, while the write list sets
 * the order of writing and may also hold recorders of a derived class. Messages go to the
 * recorders, and the write and flush calls pass through the whole list.
 */
#include "logging/MessageLogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "logging/BufferedRecorder.h"

namespace {
// Deletes the plain files of the folder whose complete suffix is anything but the given one: leftovers of
// an interrupted atomic save, other kinds of file, "TXT", "txt.txt". Files without a dot stay.
void removeStaleFiles(const QString& dir_path, const QString& suffix)
{
    const QFileInfoList files = QDir(dir_path).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        // "NMEA_1.txt" leaves nothing and stays; "NMEA_1.txt.tmp" leaves ".tmp" and is deleted.
        // The comparison is case-sensitive.
        QString rest = file.completeSuffix();
        rest.remove(suffix);
        if (!rest.isEmpty())
            QFile::remove(file.absoluteFilePath());
    }
}
}

MessageLogger::MessageLogger(const QString& dir_path, int max_records, QObject* parent)
    : QObject(parent)
{
    fileNames.insert(Serial_1, QStringLiteral("NMEA_1.txt"));
    fileNames.insert(Serial_2, QStringLiteral("NMEA_2.txt"));
    fileNames.insert(Serial_3, QStringLiteral("NMEA_3.txt"));
    fileNames.insert(UDP, QStringLiteral("NMEA_UDP.txt"));
    for (auto it = fileNames.cbegin(); it != fileNames.cend(); ++it)
        portLogging.insert(it.key(), true);
    // QMap iterates by ascending key, so the write order follows the values of Port, not the order
    // of the inserts above.
    for (auto it = fileNames.cbegin(); it != fileNames.cend(); ++it) {
        BufferedRecorder* recorder = new BufferedRecorder(dir_path + it.value(), max_records);
        recorders.insert(it.key(), recorder);
        writeOrder.append(recorder);
    }
}

MessageLogger::~MessageLogger()
{
    // Covers the port recorders only; one added through addRecorder() must be deleted by whoever
    // added it.
    qDeleteAll(recorders);
}

// A port missing from the map counts as switched off. Switching on a port without a file still
// gives null, from the second lookup.
BufferedRecorder* MessageLogger::enabledRecorder(Port port) const
{
    if (!portLogging.value(port, false))
        return nullptr;
    return recorders.value(port, nullptr);
}

void MessageLogger::addRecorder(BufferedRecorder* recorder)
{
    writeOrder.append(recorder);
}

void MessageLogger::logMessageToFile(Port port, QString msg)
{
    if (BufferedRecorder* recorder = enabledRecorder(port))
        recorder->addRecord(msg);
}

void MessageLogger::writeToFiles()
{
    for (BufferedRecorder* recorder : qAsConst(writeOrder))
        recorder->writeToFile();
}

void MessageLogger::flushToFiles()
{
    for (BufferedRecorder* recorder : qAsConst(writeOrder))
        recorder->flushToFile();
}

void MessageLogger::setPortLogging(Port port, bool logging_on)
{
    portLogging.insert(port, logging_on);
}

// Recorders added through addRecorder() are not repointed here, so a derived class that has some
// must override this and call it.
void MessageLogger::setDirPath(QString dir_path)
{
    removeStaleFiles(dir_path, QStringLiteral("txt"));
    for (auto it = recorders.cbegin(); it != recorders.cend(); ++it)
        it.value()->setFilePath(dir_path + fileNames.value(it.key()));
}
