/*
 * Represents one image as a list of datagrams, either cut from image bytes or collected from
 * received ones. The cutting constructor fills the list at once and is complete from the start. A
 * received image begins with takeFirstDatagram, which sets the expected count, and grows by
 * appendDatagram until held equals expected; joinImage then strips the headers and the descriptor.
 */
#include "comms/BinaryImage.h"

BinaryImage::BinaryImage(const BinaryDatagramHeader& imageHeader, const QByteArray& image, const QString& information)
    : header(imageHeader)
    , descriptor(quint32(image.size()), information)
    , blockId(imageHeader.getBlockId())
{
    QList<QByteArray> payloads;
    const QByteArray descriptorBytes = descriptor.getBytes();
    // With empty information the descriptor has 39 bytes, leaving 1422 - 39 = 1383 for the image:
    // 3000 bytes are cut into 1383, 1422 and 195.
    const int firstImageBytes = qBound(0, maximumPayloadSize - descriptorBytes.size(), image.size());
    payloads.append(descriptorBytes + image.left(firstImageBytes));
    for (int index = firstImageBytes; index < image.size(); index += maximumPayloadSize)
        payloads.append(image.mid(index, maximumPayloadSize));

    // Must precede the loop, since each header built there contains the count.
    header.setDatagramCount(quint32(payloads.size()));
    for (int i = 0; i < payloads.size(); ++i)
        datagrams.append(header.datagramHeader(quint32(i + 1)) + payloads.at(i));
    held = expected = datagrams.size();
}

quint64 BinaryImage::datagramCountFor(quint64 descriptorLength, quint64 imageSize)
{
    const quint64 payload = maximumPayloadSize;
    const quint64 firstImageBytes = descriptorLength < payload ? payload - descriptorLength : 0;
    if (imageSize <= firstImageBytes)
        return 1;
    // Rounds up: 3000 bytes behind a 39-byte descriptor give 1 + (1617 + 1421) / 1422 = 3.
    return 1 + (imageSize - firstImageBytes + payload - 1) / payload;
}

void BinaryImage::takeFirstDatagram(const QByteArray& datagram)
{
    takeFirstDatagram(datagram, BinaryDatagramHeader(datagram));
}

void BinaryImage::takeFirstDatagram(const QByteArray& datagram, const BinaryDatagramHeader& datagramHeader)
{
    header = datagramHeader;
    descriptor = BinaryImageDescriptor(BinaryImageDescriptor::descriptorOf(datagram));
    blockId = header.getBlockId();
    // A stated count of 0 is taken as 1, the datagram just stored.
    expected = qMax<qint64>(header.getDatagramCount(), 1);
    datagrams = {datagram};
    held = 1;
}

// The sequence number isn't looked at; joinImage follows the list, so the caller must append in
// sequence order.
void BinaryImage::appendDatagram(const QByteArray& datagram)
{
    datagrams.append(datagram);
    ++held;
}

QByteArray BinaryImage::joinImage() const
{
    QByteArray image;
    for (int i = 0; i < datagrams.size(); ++i) {
        const QByteArray& datagram = datagrams.at(i);
        const qint64 start = BinaryDatagramHeader::headerSize + (i == 0 ? qint64(descriptor.getDescriptorLength()) : 0);
        if (start < datagram.size())
            image.append(datagram.constData() + start, int(datagram.size() - start));
    }
    return image;
}
