#ifndef NMEADATAGRAMGROUP_H
#define NMEADATAGRAMGROUP_H

#include <QList>
#include <QString>
#include <QStringList>

#include "comms/NmeaDatagram.h"

// The datagrams of one sentence group ("g:" group) with the group's source and destination SFIs, its id
// and size, and whether it is complete and has been handed on. Datagram identifiers read a-b-c-n: b is
// the number of sentences of the group, c its group id.
//
// A copy takes the datagrams, source, destinations, group id and the complete flag; it starts counting
// afresh (no sentences counted, size unknown) and is not delivered.
class NmeaDatagramGroup
{
public:
    NmeaDatagramGroup();
    NmeaDatagramGroup(const NmeaDatagramGroup& other);
    NmeaDatagramGroup& operator=(const NmeaDatagramGroup& other);

    QList<NmeaDatagram>& datagrams() { return list; }
    QList<NmeaDatagram> datagrams() const { return list; }
    void setDatagrams(const QList<NmeaDatagram>& datagrams) { list = datagrams; }
    QString source() const { return sourceSfi; }
    void setSource(const QString& sfi) { sourceSfi = sfi; }
    QStringList destinationSfis() const { return destinations; }
    void setDestinationSfis(const QStringList& sfis) { destinations = sfis; }
    QString groupId() const { return id; }
    // The number of sentences of the group (part 1 of the first identifier); -1 before it is known.
    int groupSize() const { return total; }
    void setGroupId(const QString& groupId) { id = groupId; }
    int sentenceCount() const { return count; }
    bool isComplete() const { return complete; }
    void setComplete(bool value) { complete = value; }
    bool isDelivered() const { return delivered; }
    void setDelivered(bool value) { delivered = value; }

    bool containsDatagram(const QString& id) const;
    // Points into the list: valid until the list changes.
    NmeaDatagram* findDatagram(const QString& id);
    // With four or more parts: the size from part 1 (0 when not a number) and the group id from part 2.
    void setGroupNumbersFromId(const QString& id);
    bool belongsToGroup(const QString& id) const;

    // A repeated identifier is not stored again. A datagram without sentence is kept, counted as a
    // sentence error on UDP and logged with code 76. Complete once the count reaches the size and a
    // source is known.
    void addDatagram(const NmeaDatagram& datagram);
    QStringList sentences() const;
    bool allDatagramsAcknowledged() const;
    bool acknowledgeDatagram(const QString& id, const QString& sfi);
    void removeDatagram(NmeaDatagram* datagram);

private:
    QList<NmeaDatagram> list;
    QString sourceSfi;
    QStringList destinations;
    QString id;
    int count = 0;
    int total = -1;
    int firstNumber = -1;
    int secondNumber = -1;
    bool complete = false;
    bool delivered = false;
};

#endif // NMEADATAGRAMGROUP_H
