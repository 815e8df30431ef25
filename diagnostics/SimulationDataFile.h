#ifndef SIMULATIONDATAFILE_H
#define SIMULATIONDATAFILE_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "core/RegularFile.h"
#include "core/WholeRecordAppender.h"

// One stream of simulated input in the folder "sim_data/": text chunks, text lists or binary records. While
// recording it collects what reaches its write slots and appends it once a second as one block; while
// reading (replay) it delivers one block a second through its signals and starts again at the end.
// Text block:    <record>...<CR LF><13 "+"><CR LF>, record: <text><CR LF><72 "#"><CR LF>, list items joined by "~"
// Binary block:  <u32 length N><N bytes: records>, record: <u32 n><n bytes><u32 m><m bytes UTF-16BE><i32 channel>
class SimulationDataFile : public QObject
{
    Q_OBJECT
public:
    // A name that is not a plain file name (see isPlainFileName) gets no disk file: every read and write
    // of it fails.
    SimulationDataFile(QString name, bool binary, bool list, int number, QObject* parent = nullptr);
    ~SimulationDataFile() override;

    // True for a name that stays inside the folder: not empty, not "." or "..", no "/" or "\".
    static bool isPlainFileName(const QString& name);

    // The recording step: appends the data collected since the last step as one block.
    void writeData();
    // Closes the disk file, returns to the beginning and drops the data not yet written; entering
    // recording (false) removes the disk file.
    void setReading(bool reading);
    bool isReading() const;
    void setEnabled(bool enabled);
    bool isEnabled() const;
    bool isBinary() const;
    bool isList() const;
    QString getName() const;
    int getNumber() const;

signals:
    void textChunkData(QString data);
    void textListData(QList<QString> data);
    void binaryData(QByteArray data, QString info, int channel);
    void endOfFileReached();

public slots:
    // The replay step: delivers the next block.
    void readData();
    void writeTextChunk(QString data);
    void writeTextList(QList<QString> data);
    void writeBinaryChunk(QByteArray data, QString info, int channel);

private:
    // How the last text record read ended.
    enum class RecordEnd { OpenFailed, EndOfFile, More };

    void readBinaryBlock();
    void readTextBlock();
    // One record from the read position. With the file already open it stops before a block terminator.
    QString readTextRecord();
    // Moves the read position past the empty line and the terminator line that close a block, if they
    // follow; rewinds at the end of the file.
    void skipBlockEnd();
    // The read position follows the open file; at its end it returns to 0 and the end is told.
    void advanceReadPosition();
    bool openForReading();
    bool openForWriting();
    // Appends one block to the file opened for writing, whole or not at all; closes the file.
    void appendBlock(const QByteArray& block);
    void writeTextBuffer();
    void writeBinaryBuffer();

    QString name;
    QString blockTerminator = QStringLiteral("+++++++++++++");
    QString recordSeparator = QString(72, QLatin1Char('#'));
    QString listJoiner = QStringLiteral("~");
    QString folder = QStringLiteral("sim_data/");
    bool binary;
    bool list;
    int number;
    bool enabled = true;
    bool reading = true;
    RegularFile file;
    qint64 readPosition = 0;
    QString textBuffer;
    QByteArray binaryBuffer;
    RecordEnd lastRecordEnd = RecordEnd::More;
    WholeRecordAppender appender;
};

#endif // SIMULATIONDATAFILE_H
