#include "comms/BinaryOutputBuffer.h"

#include <QTimer>

BinaryOutputBuffer::BinaryOutputBuffer(int tickIntervalMs, QObject* parent)
    : BinaryBufferClass(tickIntervalMs, parent)
{
    connect(timer, &QTimer::timeout, this, &BinaryOutputBuffer::imageTimedOut);
}

void BinaryOutputBuffer::addImage(const BinaryImage& image)
{
    images.append(image);
}

void BinaryOutputBuffer::imageTimedOut()
{
    for (int i = 0; i < images.size();) {
        BinaryImage& image = images[i];
        if (!image.acknowledged.contains(false)) {
            images.removeAt(i);
            continue;
        }
        ++image.ticks;
        ++i;
    }
}
