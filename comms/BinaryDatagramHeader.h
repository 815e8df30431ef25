#ifndef BINARYDATAGRAMHEADER_H
#define BINARYDATAGRAMHEADER_H

#include <QByteArray>
#include <QString>

// The 38-byte header of a binary image datagram, integers big-endian:
//   token[5] NUL | version:2 | header length:2 | source SFI[6] | destination SFI[6] | message type:2 |
//   block id:4 | sequence number:4 | datagram count:4 | device:1 | channel:1
// The first 28 bytes are the same in every datagram of one image; SFIs are NUL-padded on the right.
class BinaryDatagramHeader
{
public:
    static constexpr int headerSize = 38;
    static constexpr int version = 2;
    static constexpr int commonSize = 28;

    BinaryDatagramHeader() = default;
    BinaryDatagramHeader(quint32 blockId, quint32 datagramCount, const QString& sourceSfi, int channel, int device,
                         const QString& destinationSfi, const QString& token, int messageType);
    // Reads the fields of a received datagram and keeps its first 28 bytes.
    explicit BinaryDatagramHeader(const QByteArray& datagram);

    quint32 getBlockId() const { return blockId; }
    quint32 getDatagramCount() const { return datagramCount; }
    QString getSourceSfi() const { return sourceSfi; }
    QString getDestinationSfi() const { return destinationSfi; }
    QString getToken() const { return token; }
    int getMessageType() const { return messageType; }
    int getDevice() const { return device; }
    int getChannel() const { return channel; }
    QByteArray getCommonBytes() const { return commonBytes; }

    void setBlockId(quint32 value);
    void setDatagramCount(quint32 value);
    void setSourceSfi(const QString& sfi);
    void setDestinationSfi(const QString& sfi);
    void setToken(const QString& text);
    void setMessageType(int type);
    void setDevice(int value) { device = value; }
    void setChannel(int value) { channel = value; }

    // The 38 header bytes of one datagram of the image.
    QByteArray datagramHeader(quint32 sequenceNumber) const;

    // A header a receiver takes: 38 bytes at least, token "RaUdP" or "RrUdP", version 2, a valid source SFI
    // and a valid destination SFI.
    static bool isAcceptable(const QByteArray& datagram);

    static QString readToken(const QByteArray& datagram);
    static int readVersion(const QByteArray& datagram);
    static int readHeaderLength(const QByteArray& datagram);
    static QString readSourceSfi(const QByteArray& datagram);
    static QString readDestinationSfi(const QByteArray& datagram);
    static int readMessageType(const QByteArray& datagram);
    static quint32 readBlockId(const QByteArray& datagram);
    static quint32 readSequenceNumber(const QByteArray& datagram);
    static quint32 readDatagramCount(const QByteArray& datagram);
    static int readDevice(const QByteArray& datagram);
    static int readChannel(const QByteArray& datagram);

    // Somewhere in the text: two ASCII letters followed by four digits.
    static bool isValidSfi(const QString& text);
    // "XXXXXX" (every receiver) or a valid SFI.
    static bool isValidDestinationSfi(const QString& text);

private:
    void encodeCommonBytes();

    quint32 blockId = 0;
    quint32 datagramCount = 0;
    QString sourceSfi;
    QString destinationSfi;
    QString token;
    int messageType = 0;
    int device = 0;
    int channel = 0;
    QByteArray commonBytes;
};

#endif // BINARYDATAGRAMHEADER_H
