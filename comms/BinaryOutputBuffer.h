#ifndef BINARYOUTPUTBUFFER_H
#define BINARYOUTPUTBUFFER_H

#include <QByteArrayList>

#include "comms/BinaryBufferClass.h"

// Records of sent images awaiting acknowledgement. Images are sent once and not resent: a record whose
// datagrams are all acknowledged is removed at the tick, any other only ages.
class BinaryOutputBuffer : public BinaryBufferClass
{
    Q_OBJECT
public:
    BinaryOutputBuffer(int tickIntervalMs, QObject* parent);

    void addImage(const BinaryImage& image);

signals:
    void resendSegments(QByteArrayList datagrams);

private slots:
    void imageTimedOut();
};

#endif // BINARYOUTPUTBUFFER_H
