#ifndef RUNTIMEDATAINFO_H
#define RUNTIMEDATAINFO_H

#include <QMap>

#include "propertyinfo/SerializableClassInfo.h"

class RuntimePropertyInfo;
class SetupDataInfo;

// The descriptor tree over the runtime data. Every property of type "runtime" gets a runtime descriptor; those
// whose metadata says "shownOnSideInfo=false" are hidden: not listed nor stepped through, but still found by
// name under any group. A descriptor with "angleProperty=" is linked to that runtime property's descriptor.
class RuntimeDataInfo : public SerializableClassInfo
{
    Q_OBJECT
public:
    RuntimeDataInfo(SerializableClass* sourceObject, SetupDataInfo* setupInfo, SetupDataInfo* localSettingsInfo,
                    QObject* parent);

    // The tree's lookup, then the hidden descriptors by property name whatever the group.
    PropertyInfo* getPropertyInfo(const QString& propertyName, const QString& groupName) override;
    RuntimePropertyInfo* getRuntimePropertyInfo(const QString& propertyName);
    // The visible descriptor after the named one, cyclically; the first for a name not listed. Null when
    // there are none.
    PropertyInfo* getNextPropertyInfo(const QString& propertyName);
    QStringList getPropertyNames() const;

protected:
    void createChildProperty(const QVariant& child, const char* propertyName) override;
    void createSimpleProperty(const char* propertyName) override;

private:
    void connectAnglePropertyInfos();
    void insertSetupProperties();

    SetupDataInfo* setupInfo;
    SetupDataInfo* localSettingsInfo;
    QMap<QString, RuntimePropertyInfo*> hiddenPropertyInfos;
};

#endif // RUNTIMEDATAINFO_H
