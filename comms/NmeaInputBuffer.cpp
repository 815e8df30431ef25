#include "comms/NmeaInputBuffer.h"

#include <QTimer>

#include "comms/UdpParserClass.h"

namespace {
const int lastTick = 20;
}

NmeaInputBuffer::NmeaInputBuffer(int tickMs, QObject* parent)
    : NmeaBufferClass(tickMs, parent)
{
    connect(timer, &QTimer::timeout, this, &NmeaInputBuffer::groupTimedOut);
}

bool NmeaInputBuffer::addDatagram(const NmeaDatagram& datagram)
{
    const QString sourceSfi = UdpParserClass::getSourceSfi(datagram.getDatagram());
    if (datagram.isSetup())
        emit emitAckSignal(datagram.getTag(), sourceSfi);
    NmeaDatagramGroup* group = findOrCreateGroup(datagram, sourceSfi);
    group->addDatagram(datagram);
    if (group->isComplete() && !group->isDelivered()) {
        const QByteArray first = group->datagrams().first().getDatagram();
        NmeaGroupInfo info(group->source(), group->destinationSfis(), group->sentences(), UDP,
                           UdpParserClass::isProprietary(first) ? InternalCommunication : ExternalCommunication);
        group->setDelivered(true);
        const QString firstTag = group->datagrams().first().getTag();
        const QString groupSource = group->source();
        emit parse(info);
        removeGroup(firstTag, groupSource);
    }
    return true;
}

NmeaDatagramGroup* NmeaInputBuffer::findOrCreateGroup(const NmeaDatagram& datagram, const QString& sourceSfi)
{
    for (NmeaDatagramGroup* group : groupsMatchingGroupTag(datagram.getTag())) {
        if (group->source() == sourceSfi)
            return group;
    }
    groups.append(new NmeaDatagramGroup);
    return groups.last();
}

NmeaDatagram* NmeaInputBuffer::findDatagram(const QString& tag, const QString& sourceSfi) const
{
    for (NmeaDatagramGroup* group : groups) {
        if (group->source() == sourceSfi) {
            if (NmeaDatagram* datagram = group->findDatagram(tag))
                return datagram;
        }
    }
    return nullptr;
}

bool NmeaInputBuffer::containsDatagram(const QString& tag, const QString& sourceSfi) const
{
    return findDatagram(tag, sourceSfi) != nullptr;
}

void NmeaInputBuffer::removeGroup(const QString& tag, const QString& sourceSfi)
{
    const QList<NmeaDatagramGroup*> holding = groupsWithTag(tag);
    for (NmeaDatagramGroup* group : holding) {
        if (holding.size() == 1 || group->source() == sourceSfi)
            destroyGroup(group);
    }
}

void NmeaInputBuffer::groupTimedOut()
{
    const QList<NmeaDatagramGroup*> atStart = groups;
    for (NmeaDatagramGroup* group : atStart) {
        if (!holds(group))
            continue;
        for (NmeaDatagram& datagram : group->datagrams()) {
            if (datagram.increaseResendCounter() > lastTick) {
                destroyGroup(group);
                break;
            }
        }
    }
}
