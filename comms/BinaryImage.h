#ifndef BINARYIMAGE_H
#define BINARYIMAGE_H

#include <QByteArray>
#include <QList>

#include "comms/BinaryDatagramHeader.h"
#include "comms/BinaryImageDescriptor.h"

// One image in a binary buffer: its header and descriptor and its datagrams (header included) in sequence
// order. Every datagram is at most 1460 bytes: the 38-byte header and up to 1422 bytes of payload; the first
// payload is the descriptor followed by the first image bytes.
class BinaryImage
{
public:
    static constexpr int maximumDatagramSize = 1460;
    static constexpr int maximumPayloadSize = maximumDatagramSize - BinaryDatagramHeader::headerSize;

    // An empty record: no datagram yet, incomplete.
    BinaryImage() = default;
    // Cuts the image into datagrams numbered from 1; the header's datagram count becomes their number.
    BinaryImage(const BinaryDatagramHeader& header, const QByteArray& image, const QString& information);

    // The number of datagrams an image is cut into: the first payload holds the descriptor and up to
    // maximumPayloadSize less the descriptor of image bytes, every further one up to maximumPayloadSize.
    static quint64 datagramCountFor(quint64 descriptorLength, quint64 imageSize);

    // Stores the first datagram of a received image (its descriptor checked by the caller).
    void takeFirstDatagram(const QByteArray& datagram);
    // The same with the datagram's header read before.
    void takeFirstDatagram(const QByteArray& datagram, const BinaryDatagramHeader& datagramHeader);
    void appendDatagram(const QByteArray& datagram);
    bool isComplete() const { return held > 0 && held == expected; }
    // The image bytes of the held datagrams in order.
    QByteArray joinImage() const;

    BinaryDatagramHeader header;
    BinaryImageDescriptor descriptor;
    QList<QByteArray> datagrams;
    quint32 blockId = 0;
    qint64 held = 0;
    qint64 expected = 0;
    QList<bool> acknowledged{false};
    int ticks = 0;
};

#endif // BINARYIMAGE_H
