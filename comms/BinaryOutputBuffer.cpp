/*
 * Keeps sent images and, at each timer tick, removes the fully acknowledged ones and ages the
 * rest.
 */
#include "comms/BinaryOutputBuffer.h"

#include <QTimer>

BinaryOutputBuffer::BinaryOutputBuffer(int tickIntervalMs, QObject* parent)
    : BinaryBufferClass(tickIntervalMs, parent)
{
    connect(timer, &QTimer::timeout, this, &BinaryOutputBuffer::imageTimedOut);
}

void BinaryOutputBuffer::addImage(const BinaryImage& image)
{
    appendImage(image);
}

void BinaryOutputBuffer::imageTimedOut()
{
    for (auto record = images.begin(); record != images.end();) {
        // An empty acknowledged list holds no false either, so such a record goes at the next
        // tick.
        if (!record->acknowledged.contains(false)) {
            record = eraseImage(record);
            continue;
        }
        ++record->ticks;
        ++record;
    }
}
