#ifndef SETUPDATAINFO_H
#define SETUPDATAINFO_H

#include "propertyinfo/SerializableClassInfo.h"

class EnumPropertyInfo;
class SetupPropertyInfo;
class ValuePropertyInfo;

// The descriptor tree over a tree of editable settings objects (the junction-box setup, the local settings).
// A plain property gets the descriptor kind its type names; the first of these contained in the type,
// ignoring case, decides: "valueFromEnum", "enumWithDifferentUnits", "runtimeSetupInfoEnum", "value", "enum".
// Each value taken from an option list is paired with the list named like it without "Value".
class SetupDataInfo : public SerializableClassInfo
{
    Q_OBJECT
public:
    SetupDataInfo(SerializableClass* sourceObject, QObject* parent);

    // Null unless the descriptor found is of the asked kind or derived from it.
    EnumPropertyInfo* getEnumPropertyInfo(const QString& propertyName, const QString& groupName);
    ValuePropertyInfo* getValuePropertyInfo(const QString& propertyName, const QString& groupName);
    SetupPropertyInfo* getSetupPropertyInfo(const QString& propertyName, const QString& groupName);

protected:
    void createChildProperty(const QVariant& child, const char* propertyName) override;
    void createSimpleProperty(const char* propertyName) override;

private:
    void connectAppropriateEnumAndValuePropertyInfos();
};

#endif // SETUPDATAINFO_H
