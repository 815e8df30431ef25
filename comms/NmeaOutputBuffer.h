#ifndef NMEAOUTPUTBUFFER_H
#define NMEAOUTPUTBUFFER_H

#include <QByteArrayList>

#include "comms/NmeaBufferClass.h"

// Sent groups that wait for acknowledgement. Each tick counts every held datagram once: the 2nd to 11th
// tick after it was stored resend it; at the 12th the group is given up with lostCommunicationWithSfi for
// each SFI still pending.
class NmeaOutputBuffer : public NmeaBufferClass
{
    Q_OBJECT
public:
    explicit NmeaOutputBuffer(int tickMs, QObject* parent = nullptr);

    // Replaces any held group with the same group id.
    bool addGroup(const NmeaDatagramGroup& group);
    // Both null when no held group has a datagram of that tag.
    void findDatagram(const QString& tag, NmeaDatagram** datagram, NmeaDatagramGroup** group) const;
    void removeGroup(NmeaDatagramGroup* group);

signals:
    void resendDatagram(QByteArrayList datagram, bool to_internal_interface);
    void lostCommunicationWithSfi(QString sfi);
    void resendDatagramInternally(QByteArrayList datagram, bool to_internal_interface);

private slots:
    void groupTimedOut();
};

#endif // NMEAOUTPUTBUFFER_H
