#ifndef BINARYINPUTBUFFER_H
#define BINARYINPUTBUFFER_H

#include "comms/BinaryBufferClass.h"
#include "comms/UdpErrorTypes.h"

// Collects the datagrams of received images, in sequence order only, from the connected units. A complete
// image goes out once per datagram of its block that arrives before the next tick; an image still
// incomplete at its fifth tick is dropped.
class BinaryInputBuffer : public BinaryBufferClass
{
    Q_OBJECT
public:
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
    void deliver(const BinaryImage& image, const QByteArray& datagram);
    void reject(BinaryOverUdpErrorType code, const QByteArray& datagram);
};

#endif // BINARYINPUTBUFFER_H
