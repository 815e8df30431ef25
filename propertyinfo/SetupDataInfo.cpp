/*
 * Builds one descriptor for each property handed to it and stores it on this object under the
 * property's own name, so that the tree of descriptors mirrors the tree of settings objects. A
 * nested settings object becomes another SetupDataInfo, a plain property a descriptor chosen by
 * its metadata. The pairing of values with option lists comes last, because it looks up both
 * halves by name and throws when one has no list.
 */
#include "propertyinfo/SetupDataInfo.h"

#include <QDebug>

#include "data/SerializableClass.h"
#include "data/SettingMetadataText.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/EnumWithDifferentUnitsPropertyInfo.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"
#include "propertyinfo/ValueFromEnumPropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

namespace {

// The order of the tests carries the choice: "valueFromEnum" also contains "value" and "enum", and
// the other two compound names contain "enum". Were "enum" tested first, a type
// "enumWithDifferentUnits" would become a plain EnumPropertyInfo.
PropertyInfo* createDescriptor(const QString& type, const SettingMetadataText& metadata, QObject* source)
{
    auto typeNames = [&type](const char* kind) { return type.contains(QLatin1String(kind), Qt::CaseInsensitive); };
    if (typeNames("valueFromEnum"))
        return new ValueFromEnumPropertyInfo(metadata, source);
    if (typeNames("enumWithDifferentUnits"))
        return new EnumWithDifferentUnitsPropertyInfo(metadata, source);
    if (typeNames("runtimeSetupInfoEnum"))
        return new RuntimeEnumPropertyInfo(metadata, source);
    if (typeNames("value"))
        return new ValuePropertyInfo(metadata, source);
    if (typeNames("enum"))
        return new EnumPropertyInfo(metadata, source);
    return nullptr;
}

} // namespace

SetupDataInfo::SetupDataInfo(SerializableClass* sourceObject, QObject* parent)
    : SerializableClassInfo(sourceObject, parent)
{
    // Called from this constructor because virtual calls made while the base class is being
    // constructed do not reach the overrides below.
    createPropertyInfos();
    connectAppropriateEnumAndValuePropertyInfos();
}

void SetupDataInfo::createChildProperty(const QVariant& child, const char* propertyName)
{
    // The child's constructor builds and pairs its own subtree, so that subtree is complete before
    // it is stored here.
    auto* childInfo = new SetupDataInfo(qobject_cast<SerializableClass*>(child.value<QObject*>()), this);
    setProperty(propertyName, QVariant::fromValue(childInfo));
}

void SetupDataInfo::createSimpleProperty(const char* propertyName)
{
    const SettingMetadataText metadata(metadataOf(propertyName));
    const QString type = propertyInfoType(metadata);
    PropertyInfo* info = createDescriptor(type, withoutPropertyInfoType(metadata), sourceObject);
    if (!info) {
        // The thrown text is fixed, so the offending type is printed first. What is thrown is a
        // const char*, which a handler for std::exception does not catch.
        qDebug() << type;
        throw "wrong type of property info SetupDataInfo::createSimpleProperty";
    }
    setProperty(propertyName, QVariant::fromValue(info));
}

void SetupDataInfo::connectAppropriateEnumAndValuePropertyInfos()
{
    for (const QString& name : propertyNames()) {
        auto* valueInfo = qobject_cast<ValueFromEnumPropertyInfo*>(getPropertyInfo(name, objectName()));
        if (!valueInfo)
            continue;
        // Works on a copy because remove() changes the string in place. It takes out each "Value"
        // with this exact case, so "ValueRangeValue" would look for "Range".
        const QString enumName = QString(name).remove(QStringLiteral("Value"));
        auto* enumInfo = qobject_cast<EnumPropertyInfo*>(getPropertyInfo(enumName, objectName()));
        if (!enumInfo) {
            qDebug() << "wrong ValueFromEnum and Enum pair in SetupDataInfo::connectAppropriateEnumAndValuePropertyInfos()";
            throw "wrong ValueFromEnum and Enum pair in SetupDataInfo::connectAppropriateEnumAndValuePropertyInfos()";
        }
        valueInfo->connectToEnumPropertyInfo(enumInfo);
    }
}

EnumPropertyInfo* SetupDataInfo::getEnumPropertyInfo(const QString& propertyName, const QString& groupName)
{
    return qobject_cast<EnumPropertyInfo*>(getPropertyInfo(propertyName, groupName));
}

ValuePropertyInfo* SetupDataInfo::getValuePropertyInfo(const QString& propertyName, const QString& groupName)
{
    return qobject_cast<ValuePropertyInfo*>(getPropertyInfo(propertyName, groupName));
}

SetupPropertyInfo* SetupDataInfo::getSetupPropertyInfo(const QString& propertyName, const QString& groupName)
{
    return qobject_cast<SetupPropertyInfo*>(getPropertyInfo(propertyName, groupName));
}
