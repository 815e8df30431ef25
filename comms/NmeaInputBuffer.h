#ifndef NMEAINPUTBUFFER_H
#define NMEAINPUTBUFFER_H

#include "comms/NmeaBufferClass.h"
#include "comms/NmeaGroupInfo.h"

// Received sentence datagrams collected into their groups (same group id, size and source SFI). A complete
// group leaves at once through parse(); settings datagrams ask for an acknowledgement on every arrival; a
// group still incomplete at its 22nd tick is dropped without report.
class NmeaInputBuffer : public NmeaBufferClass
{
    Q_OBJECT
public:
    explicit NmeaInputBuffer(int tickMs, QObject* parent = nullptr);

    bool addDatagram(const NmeaDatagram& datagram);

    NmeaDatagramGroup* findOrCreateGroup(const NmeaDatagram& datagram, const QString& sourceSfi);
    NmeaDatagram* findDatagram(const QString& tag, const QString& sourceSfi) const;
    bool containsDatagram(const QString& tag, const QString& sourceSfi) const;
    // The one group holding the tag; with several, those of that source.
    void removeGroup(const QString& tag, const QString& sourceSfi);

signals:
    void emitAckSignal(QString msg_tag, QString s_sfi);
    void parse(NmeaGroupInfo messages);

private slots:
    void groupTimedOut();
};

#endif // NMEAINPUTBUFFER_H
