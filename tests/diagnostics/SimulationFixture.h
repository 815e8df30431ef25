#ifndef SIMULATIONFIXTURE_H
#define SIMULATIONFIXTURE_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaObject>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include "KeptTemporaryDir.h"
#include "NamedChild.h"
#include "diagnostics/SimulationDataFile.h"
#include "diagnostics/SimulationDataManager.h"

// The lines of the text files, written by hand from the format.
inline QByteArray textRecord(const QByteArray& text)
{
    return text + "\r\n" + QByteArray(72, '#') + "\r\n";
}

inline QByteArray textBlockEnd()
{
    return "\r\n" + QByteArray(13, '+') + "\r\n";
}

inline QByteArray textBlock(const QList<QByteArray>& records)
{
    QByteArray block;
    for (const QByteArray& record : records)
        block += textRecord(record);
    return block + textBlockEnd();
}

inline QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * (3 - i))) & 0xFF);
    return bytes;
}

// One binary record: the byte array, the text in UTF-16 big-endian, the channel.
inline QByteArray binaryRecord(const QByteArray& data, const QString& info, qint32 channel)
{
    QByteArray record = bigEndian32(quint32(data.size())) + data + bigEndian32(quint32(info.size() * 2));
    for (const QChar c : info)
        record += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return record + bigEndian32(quint32(channel));
}

inline QByteArray binaryBlock(const QByteArray& records)
{
    return bigEndian32(quint32(records.size())) + records;
}

inline QString simPath(const QString& name)
{
    return QDir::current().filePath(QStringLiteral("sim_data/") + name);
}

// The disk file's bytes; a null array when it does not exist.
inline QByteArray diskBytes(const QString& name)
{
    QFile file(simPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    return bytes.isNull() ? QByteArray("") : bytes;
}

inline bool writeDiskFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Everything a file delivers, in order: "chunk:A", "list:x||y" (items joined by "|"),
// "binary:<hex>,<info>,<channel>", "end".
class ReplayLog
{
public:
    void follow(SimulationDataFile* file, const QString& prefix = QString())
    {
        QObject::connect(file, &SimulationDataFile::textChunkData,
                         [this, prefix](const QString& data) { entries.append(prefix + "chunk:" + data); });
        QObject::connect(file, &SimulationDataFile::textListData, [this, prefix](const QList<QString>& data) {
            entries.append(prefix + "list:" + QStringList(data).join('|'));
        });
        QObject::connect(file, &SimulationDataFile::binaryData,
                         [this, prefix](const QByteArray& data, const QString& info, int channel) {
                             entries.append(prefix + "binary:" + QString::fromLatin1(data.toHex()) + "," + info +
                                            "," + QString::number(channel));
                         });
        QObject::connect(file, &SimulationDataFile::endOfFileReached,
                         [this, prefix] { entries.append(prefix + "end"); });
    }
    // The entries since the last take.
    QStringList take()
    {
        const QStringList taken = entries;
        entries.clear();
        return taken;
    }

private:
    QStringList entries;
};

// The one-second step of the manager, run at once.
inline bool runStep(SimulationDataManager& manager)
{
    return QMetaObject::invokeMethod(&manager, "readWriteTimerTimeout", Qt::DirectConnection);
}

inline QTimer* stepTimer(SimulationDataManager& manager)
{
    return namedChild<QTimer>(&manager, QStringLiteral("readWriteTimer"));
}

// A fresh working folder for each test function, kept when the test function fails.
class WorkFolder
{
public:
    void enter()
    {
        previous = QDir::currentPath();
        folder.reset(new KeptTemporaryDir);
        QDir::setCurrent(folder->path());
    }
    void leave()
    {
        QDir::setCurrent(previous);
        folder.reset();
    }

private:
    QString previous;
    QScopedPointer<KeptTemporaryDir> folder;
};

#endif // SIMULATIONFIXTURE_H
