#ifndef BINARYBUFFERCLASS_H
#define BINARYBUFFERCLASS_H

#include <QByteArray>
#include <QList>
#include <QObject>

#include "comms/BinaryImage.h"

class QTimer;

// The records of binary images, one per block id, and the periodic tick ("imageTimer") that ages them.
class BinaryBufferClass : public QObject
{
    Q_OBJECT
public:
    BinaryBufferClass(int tickIntervalMs, QObject* parent);

    // The first record of the block id, or null.
    virtual BinaryImage* getImage(quint32 blockId);
    // Deletes the first record of the block id.
    void removeImage(quint32 blockId);

    int imageCount() const { return images.size(); }
    bool containsImage(quint32 blockId) const;
    // The datagram at the index of the block's record; empty when there is none.
    QByteArray getDatagram(quint32 blockId, int index) const;

protected:
    int indexOfImage(quint32 blockId) const;

    QList<BinaryImage> images;
    QTimer* timer;
};

#endif // BINARYBUFFERCLASS_H
