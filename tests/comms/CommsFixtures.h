#ifndef COMMSFIXTURES_H
#define COMMSFIXTURES_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "logging/InputErrorLogger.h"
#include "nmea/NmeaMessage.h"

// Records every call of the input-error logger: the code and the text.
class RecordingInputErrorLogger : public InputErrorLogger
{
    Q_OBJECT
public:
    struct Call
    {
        int code;
        QString text;
    };

    void logUdpDatagramErrorToFile(NmeaOverUdpErrorType type, const QString& datagram) override
    {
        calls.append({type, datagram});
    }
    void logUdpDatagramErrorToFile(BinaryOverUdpErrorType type, const QString& datagram) override
    {
        calls.append({type, datagram});
    }

    QList<int> codes() const
    {
        QList<int> result;
        for (const Call& call : calls)
            result.append(call.code);
        return result;
    }

    QList<Call> calls;
};

// Sentence datagrams: "UdPbC", NUL, then the lines as given (each ends with CR LF).
inline QByteArray sentenceDatagram(const QStringList& lines)
{
    QByteArray datagram("UdPbC", 5);
    datagram.append('\0');
    for (const QString& line : lines)
        datagram += line.toLatin1() + "\r\n";
    return datagram;
}

// "\" fields "*" checksum "\" sentence, the checksum computed by the sentence layer.
inline QString tagLine(const QString& fields, const QString& sentence)
{
    return QLatin1Char('\\') + fields + QLatin1Char('*') + calculateChecksum(fields) + QLatin1Char('\\') + sentence;
}

// Binary image datagrams written byte by byte from the format, independent of the code under test.
inline QByteArray bigEndian(quint64 value, int width)
{
    QByteArray bytes;
    for (int i = width - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

inline QByteArray padded(QByteArray text, int width)
{
    while (text.size() < width)
        text.append('\0');
    return text;
}

struct BinaryFields
{
    QByteArray token = "RaUdP";
    char afterToken = '\0';
    quint16 version = 2;
    QByteArray source = "SD0108";
    QByteArray destination = "XXXXXX";
    quint16 messageType = 1;
    quint32 blockId = 7;
    quint32 sequence = 1;
    quint32 count = 1;
    quint8 device = 1;
    quint8 channel = 2;
};

inline QByteArray binaryHeader(const BinaryFields& f)
{
    return f.token + f.afterToken + bigEndian(f.version, 2) + bigEndian(38, 2) + padded(f.source, 6)
           + padded(f.destination, 6) + bigEndian(f.messageType, 2) + bigEndian(f.blockId, 4)
           + bigEndian(f.sequence, 4) + bigEndian(f.count, 4) + bigEndian(f.device, 1) + bigEndian(f.channel, 1);
}

inline QByteArray binaryDescriptor(quint64 imageSize, const QByteArray& info)
{
    const QByteArray mime("application/octet-stream");
    return bigEndian(15 + mime.size() + info.size(), 4) + bigEndian(imageSize, 4) + bigEndian(0, 2)
           + bigEndian(60021, 2) + bigEndian(mime.size(), 1) + mime + bigEndian(info.size(), 2) + info;
}

// The datagrams of a whole image: the first holds the descriptor and then 1422 - descriptor length image
// bytes, every further one up to 1422 image bytes. The count field is set to the number of datagrams.
inline QList<QByteArray> imageDatagrams(const QByteArray& image, const QByteArray& info, BinaryFields fields,
                                        quint64 imageSizeField)
{
    const QByteArray descriptor = binaryDescriptor(imageSizeField, info);
    QList<QByteArray> payloads{descriptor + image.left(1422 - descriptor.size())};
    for (int at = 1422 - descriptor.size(); at < image.size(); at += 1422)
        payloads.append(image.mid(at, 1422));
    QList<QByteArray> datagrams;
    fields.count = quint32(payloads.size());
    for (int i = 0; i < payloads.size(); ++i) {
        fields.sequence = quint32(i + 1);
        datagrams.append(binaryHeader(fields) + payloads.at(i));
    }
    return datagrams;
}

inline QList<QByteArray> imageDatagrams(const QByteArray& image, const QByteArray& info, const BinaryFields& fields)
{
    return imageDatagrams(image, info, fields, quint64(image.size()));
}

inline QByteArray patternImage(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 7 + i / 251) & 0xFF);
    return image;
}

#endif // COMMSFIXTURES_H
