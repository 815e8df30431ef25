/*
 * Owns a list of sentence groups, searches it by tag or group id and runs a repeating timer whose
 * timeout a user of the tick has to connect. The searches return indexes or plain pointers, which
 * hold only until a group is removed. Single removals go through destroyGroup(), so that
 * forgetGroup() can drop other references first.
 */
#include "comms/NmeaBufferClass.h"

#include <QTimer>

NmeaBufferClass::NmeaBufferClass(int tickMs, QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setObjectName(QStringLiteral("groupTimer"));
    timer->start(tickMs);
}

NmeaBufferClass::~NmeaBufferClass()
{
    qDeleteAll(groups);
}

QList<int> NmeaBufferClass::groupIndexesWithTag(const QString& tag) const
{
    QList<int> indexes;
    for (int i = 0; i < groups.size(); ++i) {
        if (groups.at(i)->containsDatagram(tag))
            indexes.append(i);
    }
    return indexes;
}

QList<NmeaDatagramGroup*> NmeaBufferClass::groupsMatchingGroupTag(const QString& tag) const
{
    QList<NmeaDatagramGroup*> matching;
    for (NmeaDatagramGroup* group : groups) {
        if (group->belongsToGroup(tag))
            matching.append(group);
    }
    return matching;
}

QList<NmeaDatagramGroup*> NmeaBufferClass::groupsWithTag(const QString& tag) const
{
    QList<NmeaDatagramGroup*> holding;
    for (NmeaDatagramGroup* group : groups) {
        if (group->containsDatagram(tag))
            holding.append(group);
    }
    return holding;
}

void NmeaBufferClass::removeGroupsWithGroupId(const QString& groupId)
{
    // Loops over a copy, because destroyGroup() takes entries out of groups during the loop.
    const QList<NmeaDatagramGroup*> all = groups;
    for (NmeaDatagramGroup* group : all) {
        if (group->groupId() == groupId)
            destroyGroup(group);
    }
}

// The group removed is most often the oldest or the one added last.
void NmeaBufferClass::destroyGroup(NmeaDatagramGroup* group)
{
    const int index = !groups.isEmpty() && groups.first() == group ? 0 : groups.lastIndexOf(group);
    // A group that is not held is left alone and not deleted.
    if (index < 0)
        return;
    forgetGroup(group);
    groups.removeAt(index);
    delete group;
}

void NmeaBufferClass::forgetGroup(NmeaDatagramGroup*)
{
}
