/*
 * Records simulated input to a disk file and plays it back step by step. The write slots only
 * collect in memory; writeData then appends the whole buffer as one block, closed by a terminator
 * line for text or headed by its length for binary. Replay goes the other way: readData opens the
 * file, seeks to readPosition, takes the next piece, moves the position on and closes the file, so
 * the position alone links one step to the next. The enabled and reading flags decide which side
 * works, and setReading clears position and buffers at a change of direction.
 */
#include "diagnostics/SimulationDataFile.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "core/FolderMaker.h"
#include "core/RegularFile.h"

namespace {
const QString lineEnd = QStringLiteral("\r\n");

QString decodedLine(const QByteArray& bytes)
{
    // UTF-8 up to the first NUL byte.
    return QString::fromUtf8(bytes.constData());
}

bool isBlankLine(const QString& line)
{
    return line.isEmpty() || line == lineEnd;
}
} // namespace

// The folder member is declared before file in the class, so its default value is already set when
// the path is built from it here. Moving it below file would break that.
SimulationDataFile::SimulationDataFile(QString name, bool binary, bool list, int number, QObject* parent)
    : QObject(parent)
    , name(name)
    , binary(binary)
    , list(list)
    , number(number)
    , file(isPlainFileName(name) ? QDir(folder).filePath(name) : QString())
    , appender(QStringLiteral("Simulation data block not written whole, blocks dropped: "),
               QStringLiteral("Simulation data blocks written again after %1 dropped: "))
{
}

SimulationDataFile::~SimulationDataFile() = default;

bool SimulationDataFile::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           QFileInfo(name).fileName() == name;
}

void SimulationDataFile::writeData()
{
    if (binary)
        writeBinaryBuffer();
    else
        writeTextBuffer();
}

void SimulationDataFile::setReading(bool reading)
{
    if (file.isOpen())
        file.close();
    readPosition = 0;
    qDebug() << "Reading changed to: " << reading;
    this->reading = reading;
    // What was collected for the recording left behind never reaches a later one.
    textBuffer = QString();
    binaryBuffer = QByteArray();
    // Writing only appends, so a recording starts from an empty file because the old one is
    // removed here. Setting false again during a recording removes it as well.
    if (!reading && !file.fileName().isEmpty())
        QFile::remove(file.fileName());
}

bool SimulationDataFile::isReading() const
{
    return reading;
}

void SimulationDataFile::setEnabled(bool enabled)
{
    this->enabled = enabled;
}

bool SimulationDataFile::isEnabled() const
{
    return enabled;
}

bool SimulationDataFile::isBinary() const
{
    return binary;
}

bool SimulationDataFile::isList() const
{
    return list;
}

QString SimulationDataFile::getName() const
{
    return name;
}

int SimulationDataFile::getNumber() const
{
    return number;
}

void SimulationDataFile::readData()
{
    if (!enabled || !reading)
        return;
    if (binary) {
        readBinaryBlock();
    } else if (!list) {
        readTextBlock();
    } else {
        // A list step takes one record, not the whole block, and readTextRecord opens and closes
        // the file itself here. The terminator is skipped only when more follows: after the end of
        // the file the position is already back at 0.
        const QString record = readTextRecord();
        if (lastRecordEnd == RecordEnd::More)
            skipBlockEnd();
        emit textListData(record.split(listJoiner, Qt::KeepEmptyParts, Qt::CaseSensitive));
    }
}

void SimulationDataFile::writeTextChunk(QString data)
{
    qDebug().noquote() << "Writing: " << data;
    if (!enabled || reading)
        return;
    // The text "abc" adds 79 characters: 3 of its own, 2 for its line end, 72 for the separator
    // and 2 for the line end after that.
    textBuffer += data + lineEnd + recordSeparator + lineEnd;
}

void SimulationDataFile::writeTextList(QList<QString> data)
{
    if (!enabled || reading || data.isEmpty())
        return;
    writeTextChunk(QStringList(data).join(listJoiner));
}

void SimulationDataFile::writeBinaryChunk(QByteArray data, QString info, int channel)
{
    if (!enabled || reading)
        return;
    // Append puts the record behind those already collected; without it each one would overwrite
    // the buffer from its beginning. Three data bytes with the info "ab" take 19 bytes: 4 + 3, 4 +
    // 4 and 4 for the channel.
    QDataStream stream(&binaryBuffer, QIODevice::WriteOnly | QIODevice::Append);
    stream << data << info << qint32(channel);
}

void SimulationDataFile::readBinaryBlock()
{
    if (!openForReading())
        return;
    QIODevice& device = file.device();
    device.seek(readPosition);
    // The block's length is checked against what the file still holds before anything is taken for it: a
    // block cut short comes out empty anyway, and a wrong length would have a megabyte taken at each step.
    // A length cut short, too, ends the file; all bits set stand for a null block.
    QByteArray block;
    QDataStream in(&device);
    quint32 length = 0;
    in >> length;
    // With a length of 100 and only 40 bytes left, nothing is read and the device goes to its end,
    // so advanceReadPosition rewinds and the step delivers no record.
    if (in.status() == QDataStream::Ok && length != 0xFFFFFFFF) {
        if (qint64(length) <= device.size() - device.pos())
            block = device.read(qint64(length));
        else
            device.seek(device.size());
    }
    // The new position is taken from the open device, so this has to come before the close.
    advanceReadPosition();
    file.close();

    // A record cut short still comes out, with its missing fields empty.
    QDataStream records(block);
    // The fields are read in the order and widths in which writeBinaryChunk wrote them; both must
    // change together.
    while (!records.atEnd()) {
        QByteArray data;
        QString info;
        qint32 channel = 0;
        records >> data >> info >> channel;
        emit binaryData(data, info, channel);
    }
}

// For a block of records A and B this calls readTextRecord three times: two calls give A and B,
// the third passes the blank line, stops before the terminator and gives an empty text, which is
// not kept. The look ahead then finds the terminator and the position moves past it.
void SimulationDataFile::readTextBlock()
{
    if (!openForReading())
        return;
    file.device().seek(readPosition);
    QStringList records;
    for (;;) {
        const QString record = readTextRecord();
        if (!isBlankLine(record))
            records.append(record);
        if (lastRecordEnd != RecordEnd::More)
            break;
        // Only a look: the next record starts again at the read position.
        const QString next = decodedLine(file.device().readLine());
        if (next.contains(blockTerminator)) {
            advanceReadPosition();
            break;
        }
    }
    file.close();
    // The signals go out after the close, from a local list, so a receiver that calls setReading
    // does not disturb the reading.
    for (const QString& record : records)
        emit textChunkData(record);
}

QString SimulationDataFile::readTextRecord()
{
    const bool wasOpen = file.isOpen();
    if (!wasOpen && !openForReading()) {
        lastRecordEnd = RecordEnd::OpenFailed;
        return QString();
    }
    file.device().seek(readPosition);
    lastRecordEnd = RecordEnd::More;
    QString record;
    QString line;
    do {
        line = decodedLine(file.device().readLine());
        if (wasOpen && line.contains(blockTerminator)) {
            file.device().seek(readPosition);
            return record;
        }
        // The lines of one record are joined without their line ends: "a" and "b" before a
        // separator give "ab".
        if (!isBlankLine(line))
            record += QString(line).remove(recordSeparator).remove(lineEnd);
        // Noted before advanceReadPosition, whose signal can lead a receiver to close this file
        // through setReading. The loop then ends on this value without touching the device again.
        if (file.device().atEnd())
            lastRecordEnd = RecordEnd::EndOfFile;
        advanceReadPosition();
    } while (lastRecordEnd == RecordEnd::More && !line.contains(recordSeparator));
    if (!wasOpen)
        file.close();
    return record;
}

void SimulationDataFile::skipBlockEnd()
{
    if (file.open(QIODevice::ReadOnly) != RegularFile::Opening::Opened)
        return;
    file.device().seek(readPosition);
    QString line = decodedLine(file.device().readLine());
    // A line that is not blank is tested as it stands: if it starts another record of the same
    // block, the position stays before it.
    if (isBlankLine(line) && !file.device().atEnd())
        line = decodedLine(file.device().readLine());
    if (line.contains(blockTerminator))
        advanceReadPosition();
    file.close();
}

void SimulationDataFile::advanceReadPosition()
{
    if (!file.device().atEnd()) {
        readPosition = file.device().pos();
        return;
    }
    // The position is back at 0 before any receiver runs. Callers must not expect the file to be
    // still open afterwards.
    readPosition = 0;
    emit endOfFileReached();
}

bool SimulationDataFile::openForReading()
{
    // A FIFO or a device named like the file is never read: it could block the replay or never end it.
    const RegularFile::Opening opening = file.open(QIODevice::ReadOnly);
    if (opening == RegularFile::Opening::Opened)
        return true;
    if (opening == RegularFile::Opening::NotRegular)
        qDebug().noquote() << "Simulation data file is not a regular file, not read: " + file.fileName();
    qDebug() << "Problem opening file for reading!!";
    return false;
}

bool SimulationDataFile::openForWriting()
{
    FolderMaker::make(folder);
    // Append brings write access with it; a missing file is created. A link is not followed out of the folder.
    const RegularFile::Opening opening = file.open(QIODevice::ReadOnly | QIODevice::Append, RegularFile::Links::Refused);
    if (opening == RegularFile::Opening::Opened)
        return true;
    if (opening == RegularFile::Opening::SymbolicLink)
        qDebug().noquote() << "Simulation data file is a symbolic link, not written: " + file.fileName();
    if (opening == RegularFile::Opening::NotRegular)
        qDebug().noquote() << "Simulation data file is not a regular file, not written: " + file.fileName();
    qDebug() << "Problem opening file for writing!!";
    return false;
}

void SimulationDataFile::writeTextBuffer()
{
    if (textBuffer.isEmpty())
        return;
    // The extra line end in front of the terminator makes the blank line that the reading side
    // steps over.
    if (openForWriting())
        appendBlock((textBuffer + lineEnd + blockTerminator + lineEnd).toUtf8());
    else
        appender.droppedUnopened();
    // Emptied even if the write failed, so lost data is not carried into the next block.
    textBuffer = QString();
}

void SimulationDataFile::writeBinaryBuffer()
{
    if (binaryBuffer.isEmpty())
        return;
    if (openForWriting()) {
        qDebug().nospace() << "Binary buffer size (write): " << binaryBuffer.size();
        // Streaming the buffer as one byte array puts its length in front, which readBinaryBlock
        // uses to find the block's end.
        QByteArray block;
        QDataStream out(&block, QIODevice::WriteOnly);
        out << binaryBuffer;
        appendBlock(block);
    } else {
        appender.droppedUnopened();
    }
    binaryBuffer = QByteArray();
}

void SimulationDataFile::appendBlock(const QByteArray& block)
{
    // A block cut short would make every later block of the file read wrong.
    appender.append(file, block, QIODevice::ReadOnly | QIODevice::Append, RegularFile::Links::Refused);
}
