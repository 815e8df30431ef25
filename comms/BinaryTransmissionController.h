#ifndef BINARYTRANSMISSIONCONTROLLER_H
#define BINARYTRANSMISSIONCONTROLLER_H

#include <QByteArrayList>
#include <QObject>
#include <string>

class BinaryInputBuffer;
class BinaryOutputBuffer;

// Binary images (echo data of one channel with its information text) over the network: received datagrams
// are collected into images by the input buffer; images to send are cut into datagrams and handed to the
// sockets. Block ids of sent images run on from a random start.
class BinaryTransmissionController : public QObject
{
    Q_OBJECT
public:
    explicit BinaryTransmissionController(QObject* parent = nullptr);

    BinaryInputBuffer* getBinaryInputBuffer() const { return inputBuffer; }
    BinaryOutputBuffer* getBinaryOutputBuffer() const { return outputBuffer; }
    quint32 getNextBlockId() const { return blockId; }
    void setNextBlockId(quint32 value) { blockId = value; }

signals:
    void sendDatagrams(QByteArrayList datagrams, bool send_over_internal_interface);
    void sendBinary(QByteArray imageBlock, std::string informationAndStatus, int channel);

public slots:
    void packBinaryMessageForSending(const QByteArray& imageBlock, const QString& informationAndStatus, int channel);
    void packBinaryMessageForSending(const QByteArray& imageBlock, const QString& informationAndStatus);
    void processRecievedBinaryDatagram(const QByteArray& datagram);
    // Acknowledgement datagrams have no defined layout yet: nothing is sent.
    void sendAck(const QByteArray& recievedDatagram);

private:
    QByteArray formAckedHeader(const QByteArray& recievedDatagram);
    QByteArrayList cutImage(const QByteArray& imageBlock, const QString& informationAndStatus, int channel,
                            const QString& sourceSfi) const;

    BinaryInputBuffer* inputBuffer;
    BinaryOutputBuffer* outputBuffer;
    quint32 blockId;
};

#endif // BINARYTRANSMISSIONCONTROLLER_H
