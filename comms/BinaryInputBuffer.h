#ifndef BINARYINPUTBUFFER_H
#define BINARYINPUTBUFFER_H

#include <QHash>

#include <deque>

#include "comms/BinaryBufferClass.h"
#include "comms/UdpErrorTypes.h"

// Collects the datagrams of received images, in sequence order only, from the connected units. A complete
// image goes out once: a datagram of a block already delivered (or refused for its size) is ignored for as
// long as an image may take to arrive. An image still incomplete at its fifth tick is dropped as lost.
//
// A sender sends the datagrams of one image one after the other, so each of its channels has one image in
// progress, and a few more only while datagrams are lost or come out of order. The buffer holds at most
// imagesInProgressPerChannel of them per source and channel and imagesInProgress in all; a new image beyond
// that drops the oldest one of its channel (else the oldest of all), which counts as lost at once.
//
// A first datagram must carry the datagram count that cutting its descriptor's image gives (0 counting as
// 1), else its header is refused. Its image then reserves its count of the largest datagrams out of the
// bytesHeldPerSource of its source, dropping for room the source's complete images first, then its oldest
// in progress (lost); a count that could not fit on its own is refused as a wrong header too.
class BinaryInputBuffer : public BinaryBufferClass
{
    Q_OBJECT
public:
    static constexpr int imagesInProgressPerChannel = 4;
    static constexpr int imagesInProgress = 16;
    // Complete images are kept until the next tick, at most this many: the oldest go first.
    static constexpr int completeImagesHeld = 16;
    static constexpr qint64 bytesHeldPerSource = 1024 * 1024;
    static constexpr quint64 datagramsPerImage = bytesHeldPerSource / BinaryImage::maximumDatagramSize;
    // Block ids of finished images remembered, each for ticksToComplete ticks; beyond this many the
    // oldest are forgotten early.
    static constexpr int finishedBlocksRemembered = 4096;
    static constexpr int ticksToComplete = 5;

    BinaryInputBuffer(int tickIntervalMs, QObject* parent);

    // Creates an empty record at the end when the block id has none.
    BinaryImage* getImage(quint32 blockId) override;

    void processDatagram(const QByteArray& datagram);

signals:
    // A complete image, its information text and its channel counted from 0.
    void useBinaryMessage(QByteArray measurement, QString info, int channel);
    // The whole datagram of an image that asks for acknowledgement.
    void emitBinaryAckSignal(QByteArray datagramHeader);

private slots:
    void imageTimeout();

private:
    // A new record; makes room first by dropping the oldest image in progress of the channel, or of all.
    BinaryImage& newImage(quint32 blockId, const BinaryDatagramHeader& header);
    Records::iterator dropLostImage(Records::iterator record);
    // Frees what an image of the source needs among the bytes its images hold.
    void makeRoom(const QString& source, qint64 bytes);
    // Notes a finished image and keeps at most completeImagesHeld complete records, this one among them.
    void finish(const BinaryImage& finished);
    void deliver(const BinaryImage& image, const QByteArray& datagram);
    void reject(BinaryOverUdpErrorType code, const QByteArray& datagram);

    quint64 tickCount = 0;
    // Block ids of finished images with the tick count at their finishing, oldest first.
    QHash<quint32, quint64> finishedAt;
    std::deque<quint32> finishedOrder;
};

#endif // BINARYINPUTBUFFER_H
