/*
 * Resends held groups on a timer until they are acknowledged or given up. The buffer keeps its own
 * copy of a group passed to addGroup, and findDatagram hands out pointers into that copy, so an
 * acknowledgement changes what the next tick sends.
 */
#include "comms/NmeaOutputBuffer.h"

#include <QTimer>

namespace {
// With counters starting at -1, 0 is the skipped first tick and 1 to 10 are the ten resends.
const int lastResend = 10;
}

NmeaOutputBuffer::NmeaOutputBuffer(int tickMs, QObject* parent)
    : NmeaBufferClass(tickMs, parent)
{
    connect(timer, &QTimer::timeout, this, &NmeaOutputBuffer::groupTimedOut);
}

bool NmeaOutputBuffer::addGroup(const NmeaDatagramGroup& group)
{
    // Group numbers wrap after 99, so an older unacknowledged group may still hold this one.
    // Removal precedes the append, or the new group would go too.
    removeGroupsWithGroupId(group.groupId());
    groups.append(new NmeaDatagramGroup(group));
    return true;
}

void NmeaOutputBuffer::findDatagram(const QString& tag, NmeaDatagram** datagram, NmeaDatagramGroup** group) const
{
    *datagram = nullptr;
    *group = nullptr;
    for (NmeaDatagramGroup* held : groups) {
        if (NmeaDatagram* found = held->findDatagram(tag)) {
            *datagram = found;
            *group = held;
            return;
        }
    }
}

void NmeaOutputBuffer::removeGroup(NmeaDatagramGroup* group)
{
    destroyGroup(group);
}

void NmeaOutputBuffer::groupTimedOut()
{
    const QList<NmeaDatagramGroup*> atStart = groups;
    for (NmeaDatagramGroup* group : atStart) {
        if (!holds(group))
            continue;
        // Signals go out from a copy: a receiver may change the buffer.
        QList<NmeaDatagram>& datagrams = group->datagrams();
        for (int i = 0; i < datagrams.size(); ++i) {
            const int counter = datagrams[i].increaseResendCounter();
            if (counter == 0)
                continue;
            if (counter <= lastResend) {
                const NmeaDatagram datagram = datagrams.at(i);
                emit resendDatagram({datagram.getDatagram()}, datagram.isInternalInterface());
                // A receiver may have removed the group, which would leave the datagrams reference
                // dangling.
                if (!holds(group))
                    break;
                continue;
            }
            // Copied before the group is destroyed and signalled after it, so receivers find the
            // group already gone.
            const QStringList pending = datagrams.at(i).getPendingSfis();
            destroyGroup(group);
            for (const QString& sfi : pending)
                emit lostCommunicationWithSfi(sfi);
            break;
        }
    }
}
