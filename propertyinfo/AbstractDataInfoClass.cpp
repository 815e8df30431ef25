/*
 * Answers descriptor lookups by passing them to one of the trees the root holds, and registers the
 * descriptor and tree pointer types with Qt. The tree pointers start null and are for a subclass
 * to fill. Until a tree is there, its lookups give null or an empty list instead of failing.
 */
#include "propertyinfo/AbstractDataInfoClass.h"

#include <QMetaType>

#include "propertyinfo/BottomBarsDataInfo.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/RuntimeDataInfo.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"
#include "propertyinfo/RuntimePropertyWithAngleInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValueFromEnumPropertyInfo.h"

AbstractDataInfoClass::AbstractDataInfoClass(QObject* parent)
    : QObject(parent)
{
    // The headers included above are needed here: Qt must see the full class definition to
    // recognise a pointer type as a pointer to a QObject.
    qRegisterMetaType<SerializableClassInfo*>("SerializableClassInfo*");
    qRegisterMetaType<SetupDataInfo*>("SetupDataInfo *");
    qRegisterMetaType<RuntimeDataInfo*>("RuntimeDataInfo *");
    qRegisterMetaType<BottomBarsDataInfo*>("BottomBarsDataInfo *");
    qRegisterMetaType<PropertyInfo*>("PropertyInfo *");
    qRegisterMetaType<SetupPropertyInfo*>("SetupPropertyInfo *");
    qRegisterMetaType<EnumPropertyInfo*>("EnumPropertyInfo *");
    qRegisterMetaType<ValuePropertyInfo*>("ValuePropertyInfo *");
    qRegisterMetaType<ValueFromEnumPropertyInfo*>("ValueFromEnumPropertyInfo *");
    qRegisterMetaType<RuntimePropertyInfo*>("RuntimePropertyInfo *");
    qRegisterMetaType<RuntimeEnumPropertyInfo*>("RuntimeEnumPropertyInfo*");
    qRegisterMetaType<RuntimePropertyWithAngleInfo*>("RuntimePropertyWithAngleInfo *");
}

SetupPropertyInfo* AbstractDataInfoClass::getSetupPropertyInfo(const QString& prefix, const QString& propertyName,
                                                               const QString& groupName) const
{
    // The comparison is exact and case-sensitive, so "LS" selects the junction-box tree just as
    // "es" does.
    SetupDataInfo* tree = prefix == QLatin1String("ls") ? localSettingsDataInfo : setupDataInfo;
    return tree ? tree->getSetupPropertyInfo(propertyName, groupName) : nullptr;
}

PropertyInfo* AbstractDataInfoClass::getRuntimePropertyInfo(const QString& propertyName) const
{
    // Runtime values are looked up under the one group "ESRuntime", so callers pass a property
    // name alone.
    return runtimeDataInfo ? runtimeDataInfo->getPropertyInfo(propertyName, QStringLiteral("ESRuntime")) : nullptr;
}

PropertyInfo* AbstractDataInfoClass::getNextRuntimePropertyInfo(const QString& propertyName) const
{
    return runtimeDataInfo ? runtimeDataInfo->getNextPropertyInfo(propertyName) : nullptr;
}

QStringList AbstractDataInfoClass::getRuntimePropertyNames() const
{
    return runtimeDataInfo ? runtimeDataInfo->getPropertyNames() : QStringList();
}
