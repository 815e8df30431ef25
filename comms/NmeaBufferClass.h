#ifndef NMEABUFFERCLASS_H
#define NMEABUFFERCLASS_H

#include <QList>
#include <QObject>
#include <QString>

#include "comms/NmeaDatagramGroup.h"

class QTimer;

// Sentence groups held between the network and the rest of the system, with a periodic tick ("groupTimer").
// The buffer owns its groups: removing one destroys it with its datagrams.
class NmeaBufferClass : public QObject
{
    Q_OBJECT
public:
    explicit NmeaBufferClass(int tickMs, QObject* parent = nullptr);
    ~NmeaBufferClass() override;

    QList<int> groupIndexesWithTag(const QString& tag) const;
    // Groups whose id and size are the third and second field of the tag.
    QList<NmeaDatagramGroup*> groupsMatchingGroupTag(const QString& tag) const;
    QList<NmeaDatagramGroup*> groupsWithTag(const QString& tag) const;
    void removeGroupsWithGroupId(const QString& groupId);
    int groupCount() const { return groups.size(); }

protected:
    bool holds(const NmeaDatagramGroup* group) const { return groups.contains(const_cast<NmeaDatagramGroup*>(group)); }
    void destroyGroup(NmeaDatagramGroup* group);
    // Called for a held group just before destroyGroup deletes it.
    virtual void forgetGroup(NmeaDatagramGroup* group);

    QList<NmeaDatagramGroup*> groups;
    QTimer* timer;
};

#endif // NMEABUFFERCLASS_H
