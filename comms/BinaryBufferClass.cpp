#include "comms/BinaryBufferClass.h"

#include <QTimer>

BinaryBufferClass::BinaryBufferClass(int tickIntervalMs, QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setObjectName(QStringLiteral("imageTimer"));
    timer->start(tickIntervalMs);
}

int BinaryBufferClass::indexOfImage(quint32 blockId) const
{
    for (int i = 0; i < images.size(); ++i) {
        if (images.at(i).blockId == blockId)
            return i;
    }
    return -1;
}

BinaryImage* BinaryBufferClass::getImage(quint32 blockId)
{
    const int index = indexOfImage(blockId);
    return index < 0 ? nullptr : &images[index];
}

void BinaryBufferClass::removeImage(quint32 blockId)
{
    const int index = indexOfImage(blockId);
    if (index >= 0)
        images.removeAt(index);
}

bool BinaryBufferClass::containsImage(quint32 blockId) const
{
    return indexOfImage(blockId) >= 0;
}

QByteArray BinaryBufferClass::getDatagram(quint32 blockId, int index) const
{
    const int image = indexOfImage(blockId);
    return image < 0 ? QByteArray() : images.at(image).datagrams.value(index);
}
