/*
 * Rebuilds images from received datagrams and emits those that come out at the announced size.
 * processDatagram checks a datagram, finds or opens the record of its block id and appends the
 * datagram if it is next in sequence; a completed record goes through finish to deliver. The timer
 * runs imageTimeout, which removes delivered records, gives up stale ones and advances tickCount,
 * the clock by which finished block ids are forgotten. Records stand in images in order of
 * opening, and the searches for the oldest rely on this.
 */
#include "comms/BinaryInputBuffer.h"

#include <QDebug>
#include <QTimer>
#include <cstring>

#include "comms/ErrorLogger.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "core/ReceivedInputScope.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"

namespace {
const int imageMessageType = 1;
const QLatin1String acknowledgedToken("RrUdP");

bool sameChannel(const BinaryDatagramHeader& a, const BinaryDatagramHeader& b)
{
    return a.getChannel() == b.getChannel() && a.getSourceSfi() == b.getSourceSfi();
}

// The count is checked before anything of the image is stored: a peer's header alone cannot make the
// buffer hold more than the image its descriptor gives, nor more than a source may hold.
bool announcesItsImage(const QByteArray& first)
{
    if (!BinaryImageDescriptor::fitsDatagram(first))
        return false;
    const quint64 count = qMax<quint64>(BinaryDatagramHeader::readDatagramCount(first), 1);
    return count == BinaryImage::datagramCountFor(BinaryImageDescriptor::readDescriptorLength(first),
                                                   BinaryImageDescriptor::readImageSize(first))
           && count <= BinaryInputBuffer::datagramsPerImage;
}

// An image reserves its full expected count from its first datagram on, so one holding 1 of 10
// datagrams weighs as much as one holding 9. Before that it reserves nothing, which keeps makeRoom
// from counting or dropping the very image it makes room for.
qint64 reservedBytes(const BinaryImage& image)
{
    return image.held > 0 ? image.expected * BinaryImage::maximumDatagramSize : 0;
}
} // namespace

BinaryInputBuffer::BinaryInputBuffer(int tickIntervalMs, QObject* parent)
    : BinaryBufferClass(tickIntervalMs, parent)
{
    connect(timer, &QTimer::timeout, this, &BinaryInputBuffer::imageTimeout);
}

BinaryImage* BinaryInputBuffer::getImage(quint32 blockId)
{
    // The class name in the call is needed: a plain getImage would call this override again
    // without end.
    if (BinaryImage* image = BinaryBufferClass::getImage(blockId))
        return image;
    return &newImage(blockId, BinaryDatagramHeader());
}

BinaryImage& BinaryInputBuffer::newImage(quint32 blockId, const BinaryDatagramHeader& header)
{
    int ofChannel = 0;
    int inProgress = 0;
    Records::iterator oldestOfChannel = images.end();
    Records::iterator oldest = images.end();
    for (auto record = images.begin(); record != images.end(); ++record) {
        if (record->isComplete())
            continue;
        // The first record in progress met is the oldest one; complete records count against
        // neither limit.
        if (inProgress++ == 0)
            oldest = record;
        if (sameChannel(record->header, header) && ofChannel++ == 0)
            oldestOfChannel = record;
    }
    // One drop is enough, since a call adds one record: with 4 in progress on the channel, 3 stay
    // and the new one makes 4 again. The channel's own limit is tried first, so a lossy channel
    // displaces its own images before those of others.
    if (ofChannel >= imagesInProgressPerChannel)
        dropLostImage(oldestOfChannel);
    else if (inProgress >= imagesInProgress)
        dropLostImage(oldest);

    // Until its first datagram comes the record knows the source and channel of the datagram that opened it.
    BinaryImage image;
    image.blockId = blockId;
    image.header = header;
    return appendImage(image);
}

BinaryBufferClass::Records::iterator BinaryInputBuffer::dropLostImage(Records::iterator record)
{
    const Records::iterator next = eraseImage(record);
    ErrorLogger::instance()->increaseBinaryOverUdpErrorCounter(BinaryMissingDatagramError);
    qDebug().nospace().noquote() << "Missing datagram error!";
    return next;
}

void BinaryInputBuffer::makeRoom(const QString& source, qint64 bytes)
{
    qint64 held = 0;
    for (const BinaryImage& image : images)
        held += image.header.getSourceSfi() == source ? reservedBytes(image) : 0;
    // The first pass drops complete images, the second those in progress, and both stop once the
    // new image fits. With 700 KiB reserved and 400 KiB needed, dropping a complete image of 100
    // KiB leaves 600 + 400 = 1000 KiB, within the 1024 KiB allowed.
    for (const bool complete : {true, false}) {
        for (auto record = images.begin(); held + bytes > bytesHeldPerSource && record != images.end();) {
            if (reservedBytes(*record) == 0 || record->isComplete() != complete
                || record->header.getSourceSfi() != source) {
                ++record;
                continue;
            }
            held -= reservedBytes(*record);
            record = complete ? eraseImage(record) : dropLostImage(record);
        }
    }
}

void BinaryInputBuffer::finish(const BinaryImage& finished)
{
    finishedAt.insert(finished.blockId, tickCount);
    finishedOrder.push_back(finished.blockId);
    if (int(finishedOrder.size()) > finishedBlocksRemembered) {
        finishedAt.remove(finishedOrder.front());
        finishedOrder.pop_front();
    }
    int complete = 0;
    for (const BinaryImage& image : images)
        complete += image.isComplete();
    // The image just finished is passed over even when it is the oldest, because deliver still
    // reads it afterwards. It is told apart by its address, so erasing other records must not move
    // it in memory.
    for (auto record = images.begin(); complete > completeImagesHeld && record != images.end();) {
        if (record->isComplete() && &*record != &finished) {
            record = eraseImage(record);
            --complete;
        } else {
            ++record;
        }
    }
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
    // inside the datagram, and the datagram count must be the one of the image it describes.
    const quint32 sequenceNumber = BinaryDatagramHeader::readSequenceNumber(datagram);
    if (!BinaryDatagramHeader::isAcceptable(datagram) || (sequenceNumber == 1 && !announcesItsImage(datagram))) {
        reject(BinaryHeaderError, datagram);
        qDebug().nospace().noquote() << "Wrong HEADER of binary datagram: ";
        return;
    }
    const QString source = BinaryDatagramHeader::readSourceSfi(datagram);
    if (!ListOfSfisOnNetwork::instance()->getConnectedSfis().contains(source)
        || BinaryDatagramHeader::readMessageType(datagram) != imageMessageType)
        return;
    // The signal comes before the check for finished blocks, so a repeat of a delivered image is
    // announced for acknowledgement again.
    if (BinaryDatagramHeader::readToken(datagram) == acknowledgedToken)
        emit emitBinaryAckSignal(datagram);

    const quint32 blockId = BinaryDatagramHeader::readBlockId(datagram);
    // A repeat of an image already delivered, from a looping network or a second copy of the image.
    if (finishedAt.contains(blockId))
        return;
    BinaryImage* image = BinaryBufferClass::getImage(blockId);
    // An image's first datagram usually opens its record too: its header is read once for both.
    const bool opened = !image;
    if (opened)
        image = &newImage(blockId, BinaryDatagramHeader(datagram));
    // With 2 datagrams held, number 3 fits, while a repeated 2 or an early 4 is ignored. Widening
    // before the subtraction turns number 0 into -1, which matches no count, instead of letting it
    // wrap round.
    if (image->held == qint64(sequenceNumber) - 1) {
        if (image->held == 0) {
            const qint64 count = qMax<quint32>(BinaryDatagramHeader::readDatagramCount(datagram), 1);
            makeRoom(source, count * BinaryImage::maximumDatagramSize);
            image->takeFirstDatagram(datagram, opened ? image->header : BinaryDatagramHeader(datagram));
        } else {
            image->appendDatagram(datagram);
        }
    }
    if (image->isComplete()) {
        // Finishing comes first, so the block id is remembered even when deliver refuses the image
        // for its size.
        finish(*image);
        deliver(*image, datagram);
    }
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
    const QString information = image.descriptor.getInformation();
    const int channel = image.header.getChannel() - 1;
    emit useBinaryMessage(joined, information, channel);
}

void BinaryInputBuffer::imageTimeout()
{
    const ReceivedInputScope received;
    ++tickCount;
    for (auto record = images.begin(); record != images.end();) {
        if (record->isComplete())
            record = eraseImage(record);
        else if (++record->ticks >= ticksToComplete)
            record = dropLostImage(record);
        else
            ++record;
    }
    // Ids stand in order of finishing, so the first one still young ends the search. An id noted
    // at tick 7 is forgotten at tick 12, when the difference reaches 5.
    while (!finishedOrder.empty()
           && tickCount - finishedAt.value(finishedOrder.front()) >= quint64(ticksToComplete)) {
        finishedAt.remove(finishedOrder.front());
        finishedOrder.pop_front();
    }
}
