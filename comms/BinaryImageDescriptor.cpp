/*
 * Encodes the descriptor of an image to be sent and decodes that of a received one. The encoding
 * constructor keeps the finished bytes, which BinaryImage puts in front of the first image bytes.
 * On receipt the order matters: fitsDatagram judges the raw first datagram, descriptorOf cuts the
 * descriptor out, and the decoding constructor reads its fields.
 */
#include "comms/BinaryImageDescriptor.h"

#include "comms/BinaryConversion.h"
#include "comms/BinaryDatagramHeader.h"

namespace {
const int mimeLengthOffset = 12;
const int mimeOffset = 13;
}

BinaryImageDescriptor::BinaryImageDescriptor(quint32 imageSize, const QString& information, const QString& mimeType,
                                             quint16 reserved)
    : imageSize(imageSize)
    , reserved(reserved)
    , mimeType(mimeType)
    , information(information)
{
    const QByteArray mime = mimeType.toLatin1();
    const QByteArray info = information.toLatin1();
    // Counted after the conversion to Latin-1, as the lengths are in bytes: the default MIME type
    // has 24, so 5 bytes of information give 15 + 24 + 5 = 44.
    descriptorLength = quint32(fixedLength + mime.size() + info.size());
    bytes = intToByteArray(descriptorLength, 4) + intToByteArray(imageSize, 4) + intToByteArray(reserved, 2)
            + intToByteArray(tag, 2) + intToByteArray(quint32(mime.size()), 1) + mime
            + intToByteArray(quint32(info.size()), 2) + info;
}

BinaryImageDescriptor::BinaryImageDescriptor(const QByteArray& descriptorBytes)
    : descriptorLength(readBinaryField(descriptorBytes, 0, 4))
    , imageSize(readBinaryField(descriptorBytes, 4, 4))
    , reserved(quint16(readBinaryField(descriptorBytes, 8, 2)))
    , tag(quint16(readBinaryField(descriptorBytes, 10, 2)))
    , bytes(descriptorBytes)
{
    const int mimeLength = int(readBinaryField(descriptorBytes, mimeLengthOffset, 1));
    mimeType = readBinaryText(descriptorBytes, mimeOffset, mimeLength);
    // Starts behind the two-byte information length, at 13 + m + 2. That length isn't read: the
    // text runs to its first NUL or the end of the bytes.
    information = readBinaryText(descriptorBytes, fixedLength + mimeLength, descriptorBytes.size());
}

quint32 BinaryImageDescriptor::readDescriptorLength(const QByteArray& firstDatagram)
{
    return readBinaryField(firstDatagram, BinaryDatagramHeader::headerSize, 4);
}

quint32 BinaryImageDescriptor::readImageSize(const QByteArray& firstDatagram)
{
    return readBinaryField(firstDatagram, BinaryDatagramHeader::headerSize + 4, 4);
}

bool BinaryImageDescriptor::fitsDatagram(const QByteArray& firstDatagram)
{
    // 64 bits wide, so adding the header size to a length near the 32-bit maximum can't wrap and
    // pass the comparison.
    const qint64 length = readDescriptorLength(firstDatagram);
    if (length < fixedLength || BinaryDatagramHeader::headerSize + length > firstDatagram.size())
        return false;
    // Read only now: a length of at least 15 within the datagram ensures that this byte exists. A
    // length of 20 with m = 10 is refused, as 25 are needed.
    const qint64 mimeLength = readBinaryField(firstDatagram, BinaryDatagramHeader::headerSize + mimeLengthOffset, 1);
    return length >= fixedLength + mimeLength;
}

QByteArray BinaryImageDescriptor::descriptorOf(const QByteArray& firstDatagram)
{
    // The conversion to int keeps the value because fitsDatagram has bounded the length by the
    // datagram's size.
    return firstDatagram.mid(BinaryDatagramHeader::headerSize, int(readDescriptorLength(firstDatagram)));
}
