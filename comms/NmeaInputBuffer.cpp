/*
 * Sorts received datagrams into groups by source, group id and size, and emits parse once a group
 * has its sentences. byKey finds the group a datagram joins, bySource serves the bound of each
 * source, and heldDatagrams serves the bound of all. These have to stay in step with the groups
 * list: createGroup and groupOf enter a group, and forgetGroup takes it out of the indexes and the
 * count. Groups that stay incomplete leave through the bounds or the timer.
 */
#include "comms/NmeaInputBuffer.h"

#include <QTimer>

#include "comms/ErrorLogger.h"
#include "comms/UdpErrorTypes.h"
#include "comms/UdpParserClass.h"
#include "core/ReceivedInputScope.h"
#include "logging/CommunicationsLogging.h"
#include "logging/InputErrorLogger.h"

namespace {
// Counters start at -1, so the first tick gives 0 and the 22nd gives 21, the first value above
// this limit.
const int lastTick = 20;

void logInputError(NmeaOverUdpErrorType code, const QString& text)
{
    ErrorLogger::instance()->increaseNmeaOverUdpErrorCounter(code);
    if (CommunicationsLogging* logs = CommunicationsLogging::instance())
        logs->inputErrorLogger()->logUdpDatagramErrorToFile(code, text);
}
}

NmeaInputBuffer::NmeaInputBuffer(int tickMs, QObject* parent)
    : NmeaBufferClass(tickMs, parent)
{
    connect(timer, &QTimer::timeout, this, &NmeaInputBuffer::groupTimedOut);
}

bool NmeaInputBuffer::addDatagram(const NmeaDatagram& datagram)
{
    const QString sourceSfi = UdpParserClass::getSourceSfi(datagram.getDatagram());
    const QString tag = datagram.getTag();
    // An identifier of fewer than four parts names no group: each such datagram starts a group of its own
    // that nothing else joins.
    SentenceGroupKey key;
    const SentenceGroupKey::Reading reading = SentenceGroupKey::read(tag, sourceSfi, maxGroupSize, &key);
    if (reading == SentenceGroupKey::BadSize || reading == SentenceGroupKey::BadGroupId) {
        refuse(datagram);
        return false;
    }
    const bool keyed = reading == SentenceGroupKey::Keyed;
    NmeaDatagramGroup* group = keyed ? groupOf(key) : createGroup(sourceSfi);
    // Both are read before the datagram is added, since afterwards a repeat could not be told from
    // a new one.
    const int stored = group->datagrams().size();
    const bool repeated = group->containsDatagram(tag);
    // The size is at least 1 here, so a group just created cannot be refused and left behind
    // empty.
    if (!repeated && keyed && stored >= key.size) {
        refuse(datagram);
        return false;
    }
    // Comes after the refusals, so a refused datagram is not acknowledged. A repeat does get here,
    // so a sender that missed the first acknowledgement gets another.
    if (datagram.isSetup())
        emit emitAckSignal(tag, sourceSfi);
    group->addDatagram(datagram);
    // Adds 1 for a new datagram and 0 for a repeat. It has to precede removal of the group, as
    // forgetGroup subtracts the full list size.
    heldDatagrams += group->datagrams().size() - stored;
    if (group->isComplete() && !group->isDelivered()) {
        const QByteArray first = group->datagrams().first().getDatagram();
        NmeaGroupInfo info(group->source(), group->destinationSfis(), group->sentences(), UDP,
                           UdpParserClass::isProprietary(first) ? InternalCommunication : ExternalCommunication);
        // Set before the signal so that a receiver that feeds the buffer again cannot deliver the
        // group twice.
        group->setDelivered(true);
        // A receiver may remove the group during this signal, so the pointer is afterwards
        // compared with the index before it is used.
        emit parse(info);
        // The group just delivered is the only one that holds its first datagram's tag with its source.
        if (byKey.value(key) == group)
            destroyGroup(group);
    } else if (!repeated) {
        makeRoomForDatagram(group);
    }
    return true;
}

NmeaDatagramGroup* NmeaInputBuffer::findOrCreateGroup(const NmeaDatagram& datagram, const QString& sourceSfi)
{
    SentenceGroupKey key;
    switch (SentenceGroupKey::read(datagram.getTag(), sourceSfi, maxGroupSize, &key)) {
    case SentenceGroupKey::Keyed: return groupOf(key);
    // An unkeyed tag gives a new group on every call, so calling twice does not return the same
    // one.
    case SentenceGroupKey::Unkeyed: return createGroup(sourceSfi);
    case SentenceGroupKey::BadSize:
    case SentenceGroupKey::BadGroupId: break;
    }
    return nullptr;
}

NmeaDatagramGroup* NmeaInputBuffer::groupOf(const SentenceGroupKey& key)
{
    if (NmeaDatagramGroup* group = byKey.value(key))
        return group;
    NmeaDatagramGroup* created = createGroup(key.source);
    byKey.insert(key, created);
    return created;
}

NmeaDatagramGroup* NmeaInputBuffer::createGroup(const QString& sourceSfi)
{
    const auto held = bySource.constFind(SentenceGroupKey::ofSource(sourceSfi));
    // Tested before the new group is added: with 128 held, one goes and the new one makes 128
    // again. held is not used after the drop, which can erase its entry; the append below looks
    // the source up anew.
    if (held != bySource.constEnd() && held->size() >= maxGroupsPerSource)
        dropIncomplete(held->first(), QStringLiteral("dropped, too many held from its source"));
    auto* group = new NmeaDatagramGroup;
    group->setSource(sourceSfi);
    groups.append(group);
    bySource[SentenceGroupKey::ofSource(sourceSfi)].append(group);
    return group;
}

void NmeaInputBuffer::makeRoomForDatagram(const NmeaDatagramGroup* keep)
{
    // Whole groups go, oldest first, until the count fits: at 10001 held, dropping one of 3 leaves
    // 9998. keep is spared because it has just received the new datagram.
    while (heldDatagrams > maxHeldDatagrams) {
        NmeaDatagramGroup* oldest = nullptr;
        for (NmeaDatagramGroup* group : qAsConst(groups)) {
            if (group != keep) {
                oldest = group;
                break;
            }
        }
        if (!oldest)
            return;
        dropIncomplete(oldest, QStringLiteral("dropped, too many held"));
    }
}

void NmeaInputBuffer::dropIncomplete(NmeaDatagramGroup* group, const QString& reason)
{
    // Reported first, while the group's fields can still be read.
    reportIncomplete(group, reason);
    destroyGroup(group);
}

void NmeaInputBuffer::reportIncomplete(const NmeaDatagramGroup* group, const QString& reason)
{
    // One substitution for all: a received source or group id holding "%" is written as it came.
    const QString none = QStringLiteral("(none)");
    logInputError(UdpIncompleteGroupError,
                  QStringLiteral("Incomplete sentence group %1: source %2, group %3, %4 of %5 sentences")
                      .arg(reason, group->source().isEmpty() ? none : group->source(),
                           group->groupId().isEmpty() ? none : group->groupId(),
                           QString::number(group->sentenceCount()),
                           group->groupSize() < 0 ? QStringLiteral("(unknown)") : QString::number(group->groupSize())));
}

void NmeaInputBuffer::refuse(const NmeaDatagram& datagram)
{
    logInputError(UdpTagFieldError, NmeaDatagram::textOf(datagram.getDatagram()));
}

void NmeaInputBuffer::forgetGroup(NmeaDatagramGroup* group)
{
    heldDatagrams -= group->datagrams().size();
    // A group held under a key has the key's id and size; any other finds no entry of its own.
    const SentenceGroupKey key{group->source(), group->groupId().toInt(), group->groupSize()};
    const auto indexed = byKey.find(key);
    // A group without a key reads as id 0 and size -1 here; the pointer check keeps it from
    // erasing another group's entry.
    if (indexed != byKey.end() && indexed.value() == group)
        byKey.erase(indexed);
    const auto ofSource = bySource.find(SentenceGroupKey::ofSource(group->source()));
    if (ofSource != bySource.end()) {
        ofSource->removeOne(group);
        // Without this, the hash would keep an empty list for sources that no longer hold a group.
        if (ofSource->isEmpty())
            bySource.erase(ofSource);
    }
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

// Every group held at the start is examined once, in one pass; the expired ones are reported after it.
void NmeaInputBuffer::groupTimedOut()
{
    const ReceivedInputScope received;
    QList<NmeaDatagramGroup*> kept;
    QList<NmeaDatagramGroup*> expired;
    kept.reserve(groups.size());
    for (NmeaDatagramGroup* group : qAsConst(groups)) {
        bool out = false;
        // The oldest datagram has the highest counter, so later arrivals do not extend a group's
        // life.
        for (NmeaDatagram& datagram : group->datagrams()) {
            if (datagram.increaseResendCounter() > lastTick) {
                out = true;
                break;
            }
        }
        (out ? expired : kept).append(group);
    }
    if (expired.isEmpty())
        return;
    // The list is replaced before the expired groups are deleted, so it does not keep freed
    // pointers.
    groups = kept;
    for (NmeaDatagramGroup* group : qAsConst(expired)) {
        reportIncomplete(group, QStringLiteral("expired"));
        forgetGroup(group);
        delete group;
    }
}
