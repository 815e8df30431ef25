#ifndef NMEAINPUTBUFFER_H
#define NMEAINPUTBUFFER_H

#include <QHash>

#include "comms/NmeaBufferClass.h"
#include "comms/NmeaGroupInfo.h"
#include "comms/SentenceGroupKey.h"

// Received sentence datagrams collected into their groups (same group id, size and source SFI). A complete
// group leaves at once through parse(); settings datagrams ask for an acknowledgement on every arrival.
//
// Incomplete groups are held in bounds: at most maxGroupsPerSource per source and maxHeldDatagrams
// datagrams in all (so at most as many groups). A new group beyond the bound of its source first drops the
// oldest group of that source; a datagram that stays held beyond the bound of all drops the oldest group
// of all. A group still incomplete at its 22nd tick expires.
// Every group dropped incomplete counts error 77 and is written to the input error log with its source.
// A datagram whose group size is outside 1..maxGroupSize, whose group id is not a number 1..99, or one
// more datagram than its group has sentences, is refused: it counts error 72 and is written to the input
// error log.
class NmeaInputBuffer : public NmeaBufferClass
{
    Q_OBJECT
public:
    // A group's sentences carry distinct line counts (1..999).
    static constexpr int maxGroupSize = 999;
    static constexpr int maxGroupsPerSource = 128;
    static constexpr int maxHeldDatagrams = 10000;

    explicit NmeaInputBuffer(int tickMs, QObject* parent = nullptr);

    // False when the datagram is refused.
    bool addDatagram(const NmeaDatagram& datagram);

    // Null when the tag names a group size outside 1..maxGroupSize or a bad group id.
    NmeaDatagramGroup* findOrCreateGroup(const NmeaDatagram& datagram, const QString& sourceSfi);
    NmeaDatagram* findDatagram(const QString& tag, const QString& sourceSfi) const;
    bool containsDatagram(const QString& tag, const QString& sourceSfi) const;
    // The one group holding the tag; with several, those of that source.
    void removeGroup(const QString& tag, const QString& sourceSfi);

    int heldDatagramCount() const { return heldDatagrams; }
    int groupCountOfSource(const QString& sourceSfi) const
    {
        return bySource.value(SentenceGroupKey::ofSource(sourceSfi)).size();
    }

signals:
    void emitAckSignal(QString msg_tag, QString s_sfi);
    void parse(NmeaGroupInfo messages);

protected:
    void forgetGroup(NmeaDatagramGroup* group) override;

private slots:
    void groupTimedOut();

private:
    NmeaDatagramGroup* groupOf(const SentenceGroupKey& key);
    NmeaDatagramGroup* createGroup(const QString& sourceSfi);
    void makeRoomForDatagram(const NmeaDatagramGroup* keep);
    void dropIncomplete(NmeaDatagramGroup* group, const QString& reason);
    void reportIncomplete(const NmeaDatagramGroup* group, const QString& reason);
    void refuse(const NmeaDatagram& datagram);

    QHash<SentenceGroupKey, NmeaDatagramGroup*> byKey;
    // The groups of each source (keyed by source alone), oldest first.
    QHash<SentenceGroupKey, QList<NmeaDatagramGroup*>> bySource;
    int heldDatagrams = 0;
};

#endif // NMEAINPUTBUFFER_H
