/*
 * Keeps image records in a list in arrival order, with a hash from each block id to the list
 * position of its first record, so that a lookup doesn't walk the list. A std::list iterator stays
 * valid while other records come and go, which lets the hash store it. appendImage and eraseImage
 * update both together; a subclass that changed the list directly would leave the hash behind.
 */
#include "comms/BinaryBufferClass.h"

#include <QTimer>

#include <algorithm>

BinaryBufferClass::BinaryBufferClass(int tickIntervalMs, QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setObjectName(QStringLiteral("imageTimer"));
    timer->start(tickIntervalMs);
}

BinaryImage& BinaryBufferClass::appendImage(const BinaryImage& image)
{
    const Records::iterator record = images.insert(images.end(), image);
    // A further record with a known id joins the list but isn't found by id until the ones before
    // it are erased.
    if (!firstOfBlock.contains(image.blockId))
        firstOfBlock.insert(image.blockId, record);
    return *record;
}

BinaryBufferClass::Records::iterator BinaryBufferClass::eraseImage(Records::iterator record)
{
    const quint32 blockId = record->blockId;
    const auto first = firstOfBlock.find(blockId);
    // Compared before the erase, which invalidates the iterator.
    const bool wasFirst = first != firstOfBlock.end() && first.value() == record;
    const Records::iterator next = images.erase(record);
    // With ids 7, 8, 7, erasing the first 7 leaves 2 records for 2 ids, so the search runs and
    // finds the last one.
    if (wasFirst) {
        // A later record of the block can exist only while the records still number at least the block ids.
        const Records::iterator later = images.size() >= size_t(firstOfBlock.size())
            ? std::find_if(next, images.end(), [blockId](const BinaryImage& image) { return image.blockId == blockId; })
            : images.end();
        if (later == images.end())
            firstOfBlock.erase(first);
        else
            first.value() = later;
    }
    return next;
}

BinaryImage* BinaryBufferClass::getImage(quint32 blockId)
{
    const auto first = firstOfBlock.constFind(blockId);
    return first == firstOfBlock.constEnd() ? nullptr : &*first.value();
}

void BinaryBufferClass::removeImage(quint32 blockId)
{
    const auto first = firstOfBlock.constFind(blockId);
    if (first != firstOfBlock.constEnd())
        eraseImage(first.value());
}

bool BinaryBufferClass::containsImage(quint32 blockId) const
{
    return firstOfBlock.contains(blockId);
}

QByteArray BinaryBufferClass::getDatagram(quint32 blockId, int index) const
{
    const auto first = firstOfBlock.constFind(blockId);
    return first == firstOfBlock.constEnd() ? QByteArray() : first.value()->datagrams.value(index);
}
