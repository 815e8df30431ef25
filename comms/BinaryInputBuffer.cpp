#include "comms/BinaryInputBuffer.h"

#include <QDebug>
#include <QTimer>
#include <cstring>

#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"

namespace {
const int imageMessageType = 1;
const int ticksToComplete = 5;
const QLatin1String acknowledgedToken("RrUdP");
}

BinaryInputBuffer::BinaryInputBuffer(int tickIntervalMs, QObject* parent)
    : BinaryBufferClass(tickIntervalMs, parent)
{
    connect(timer, &QTimer::timeout, this, &BinaryInputBuffer::imageTimeout);
}

BinaryImage* BinaryInputBuffer::getImage(quint32 blockId)
{
    if (BinaryImage* image = BinaryBufferClass::getImage(blockId))
        return image;
    BinaryImage image;
    image.blockId = blockId;
    images.append(image);
    return &images.last();
}

void BinaryInputBuffer::reject(BinaryOverUdpErrorType code, const QByteArray& datagram)
{
    ErrorLogger::instance()->increaseBinaryOverUdpErrorCounter(code);
    if (CommunicationsLogging* logs = CommunicationsLogging::instance()) {
        const int textLength = int(qstrnlen(datagram.constData(), uint(datagram.size())));
        logs->inputErrorLogger()->logUdpDatagramErrorToFile(code, QString::fromLatin1(datagram.constData(), textLength));
    }
}

void BinaryInputBuffer::processDatagram(const QByteArray& datagram)
{
    // The lengths come from the network: the header and, in a first datagram, the descriptor must lie
    // inside the datagram.
    const quint32 sequenceNumber = BinaryDatagramHeader::readSequenceNumber(datagram);
    if (!BinaryDatagramHeader::isAcceptable(datagram)
        || (sequenceNumber == 1 && !BinaryImageDescriptor::fitsDatagram(datagram))) {
        reject(BinaryHeaderError, datagram);
        qDebug().nospace().noquote() << "Wrong HEADER of binary datagram: ";
        return;
    }
    const QString source = BinaryDatagramHeader::readSourceSfi(datagram);
    if (!ListOfSfisOnNetwork::instance()->getConnectedSfis().contains(source)
        || BinaryDatagramHeader::readMessageType(datagram) != imageMessageType)
        return;
    if (BinaryDatagramHeader::readToken(datagram) == acknowledgedToken)
        emit emitBinaryAckSignal(datagram);

    BinaryImage* image = getImage(BinaryDatagramHeader::readBlockId(datagram));
    if (image->held == qint64(sequenceNumber) - 1) {
        if (image->held == 0)
            image->takeFirstDatagram(datagram);
        else
            image->appendDatagram(datagram);
    }
    if (image->isComplete())
        deliver(*image, datagram);
}

void BinaryInputBuffer::deliver(const BinaryImage& image, const QByteArray& datagram)
{
    const QByteArray joined = image.joinImage();
    const quint32 imageSize = image.descriptor.getImageSize();
    if (quint32(joined.size()) != imageSize) {
        reject(BinaryImageSizeError, datagram);
        qDebug().nospace().noquote() << "Wrong size of binary image: " << joined.size() << " != " << imageSize;
        return;
    }
    emit useBinaryMessage(joined, image.descriptor.getInformation(), image.header.getChannel() - 1);
}

void BinaryInputBuffer::imageTimeout()
{
    for (int i = 0; i < images.size();) {
        BinaryImage& image = images[i];
        if (image.isComplete()) {
            images.removeAt(i);
            continue;
        }
        if (++image.ticks >= ticksToComplete) {
            images.removeAt(i);
            ErrorLogger::instance()->increaseBinaryOverUdpErrorCounter(BinaryMissingDatagramError);
            qDebug().nospace().noquote() << "Missing datagram error!";
            continue;
        }
        ++i;
    }
}
