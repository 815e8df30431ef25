#ifndef BINARYIMAGEDESCRIPTOR_H
#define BINARYIMAGEDESCRIPTOR_H

#include <QByteArray>
#include <QString>

// The image descriptor, carried behind the header of an image's first datagram, integers big-endian:
//   length:4 | image size:4 | reserved:2 | tag 60021:2 | m:1 | MIME type[m] | i:2 | information[i]
// where length = 15 + m + i counts the whole descriptor.
class BinaryImageDescriptor
{
public:
    static constexpr quint16 descriptorTag = 60021;
    static constexpr int fixedLength = 15;

    BinaryImageDescriptor() = default;
    BinaryImageDescriptor(quint32 imageSize, const QString& information,
                          const QString& mimeType = QStringLiteral("application/octet-stream"), quint16 reserved = 0);
    // Decodes descriptor bytes; fields beyond their end read as zero or empty text.
    explicit BinaryImageDescriptor(const QByteArray& descriptorBytes);

    quint32 getDescriptorLength() const { return descriptorLength; }
    quint32 getImageSize() const { return imageSize; }
    QString getMimeType() const { return mimeType; }
    QString getInformation() const { return information; }
    QByteArray getBytes() const { return bytes; }

    // The descriptor length field of a first datagram.
    static quint32 readDescriptorLength(const QByteArray& firstDatagram);
    // The image size field of a first datagram.
    static quint32 readImageSize(const QByteArray& firstDatagram);
    // Whether a first datagram holds a whole descriptor: a length of at least 15 + m that does not run past
    // the end of the datagram.
    static bool fitsDatagram(const QByteArray& firstDatagram);
    // The descriptor bytes of a first datagram that fitsDatagram accepted.
    static QByteArray descriptorOf(const QByteArray& firstDatagram);

private:
    quint32 descriptorLength = 0;
    quint32 imageSize = 0;
    quint16 reserved = 0;
    quint16 tag = descriptorTag;
    QString mimeType;
    QString information;
    QByteArray bytes;
};

#endif // BINARYIMAGEDESCRIPTOR_H
