/*
 * Hands received image datagrams to the input buffer and cuts images to be sent into datagrams,
 * which leave through the sendDatagrams signal. The two buffers are children of the controller, so
 * Qt deletes them with it. The current blockId goes into the header of an image as it is cut, and
 * it moves on only when the last copy of that image has been emitted.
 */
#include "comms/BinaryTransmissionController.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QTime>

#include "comms/BinaryImage.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/BinaryOutputBuffer.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "core/ReceivedInputScope.h"
#include "core/SystemInformation.h"

namespace {
const int bufferTickMs = 1000;
const int imageMessageType = 1;
const int sendingDevice = 1;
const QLatin1String everyReceiver("XXXXXX");
const QLatin1String unacknowledgedToken("RaUdP");
}

BinaryTransmissionController::BinaryTransmissionController(QObject* parent)
    : QObject(parent)
    , inputBuffer(new BinaryInputBuffer(bufferTickMs, this))
    , outputBuffer(new BinaryOutputBuffer(bufferTickMs, this))
    , blockId(QRandomGenerator(quint32(QTime::currentTime().msec())).generate())
{
    connect(inputBuffer, &BinaryInputBuffer::emitBinaryAckSignal, this, &BinaryTransmissionController::sendAck);
}

// The block id is read but not advanced here, so that the caller can cut the same image again
// under another source SFI.
QByteArrayList BinaryTransmissionController::cutImage(const QByteArray& imageBlock, const QString& informationAndStatus,
                                                      int channel, const QString& sourceSfi) const
{
    const BinaryDatagramHeader header(blockId, 0, sourceSfi, channel, sendingDevice, everyReceiver,
                                      unacknowledgedToken, imageMessageType);
    return BinaryImage(header, imageBlock, informationAndStatus).datagrams;
}

void BinaryTransmissionController::packBinaryMessageForSending(const QByteArray& imageBlock,
                                                               const QString& informationAndStatus, int channel)
{
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    emit sendDatagrams(cutImage(imageBlock, informationAndStatus, channel, sfis->getPairedSfi()), true);
    // The second copy differs from the first in its source SFI and in the interface flag. Both
    // carry the same block id, by which BinaryInputBuffer takes them for one image.
    if (SystemInformation::instance()->isHdx100 && sfis->isDisplayConnected())
        emit sendDatagrams(cutImage(imageBlock, informationAndStatus, channel, sfis->getLocalSfi()), false);
    // Advancing between the two copies would make them two different images to a receiver. After
    // 4294967295 the id wraps round to 0.
    ++blockId;
}

void BinaryTransmissionController::packBinaryMessageForSending(const QByteArray& imageBlock,
                                                               const QString& informationAndStatus)
{
    packBinaryMessageForSending(imageBlock, informationAndStatus, 0);
}

void BinaryTransmissionController::processRecievedBinaryDatagram(const QByteArray& datagram)
{
    const ReceivedInputScope received;
    inputBuffer->processDatagram(datagram);
}

void BinaryTransmissionController::sendAck(const QByteArray& recievedDatagram)
{
    formAckedHeader(recievedDatagram);
}

QByteArray BinaryTransmissionController::formAckedHeader(const QByteArray&)
{
    qDebug().nospace().noquote() << "BinaryTransmissionController::formAckedHeader not implemented properly!";
    return QByteArray();
}
