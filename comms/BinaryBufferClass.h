#ifndef BINARYBUFFERCLASS_H
#define BINARYBUFFERCLASS_H

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <list>

#include "comms/BinaryImage.h"

class QTimer;

// The records of binary images, one per block id, in arrival order, looked up by block id, and the
// periodic tick ("imageTimer") that ages them.
class BinaryBufferClass : public QObject
{
    Q_OBJECT
public:
    BinaryBufferClass(int tickIntervalMs, QObject* parent);

    // The first record of the block id, or null.
    virtual BinaryImage* getImage(quint32 blockId);
    // Deletes the first record of the block id.
    void removeImage(quint32 blockId);

    int imageCount() const { return int(images.size()); }
    bool containsImage(quint32 blockId) const;
    // The datagram at the index of the block's record; empty when there is none.
    QByteArray getDatagram(quint32 blockId, int index) const;

protected:
    using Records = std::list<BinaryImage>;

    // Appends a record; the first record of a block id is the one found by its id.
    BinaryImage& appendImage(const BinaryImage& image);
    // Deletes a record; returns the record after it.
    Records::iterator eraseImage(Records::iterator record);

    // Oldest first.
    Records images;
    QTimer* timer;

private:
    QHash<quint32, Records::iterator> firstOfBlock;
};

#endif // BINARYBUFFERCLASS_H
