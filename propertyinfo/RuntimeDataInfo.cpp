/*
 * Builds the descriptor tree node by node: the constructor makes the descriptors, links those that
 * refer to an angle, then adds the entries taken from the two settings trees. A child object
 * becomes another RuntimeDataInfo, which runs the same steps for itself. Visible descriptors are
 * stored as dynamic properties of the node, hidden ones in a map, and stepping from one descriptor
 * to the next sees the dynamic properties only.
 */
#include "propertyinfo/RuntimeDataInfo.h"

#include <QDebug>

#include "data/SerializableClass.h"
#include "data/SettingMetadataText.h"
#include "propertyinfo/RuntimePropertyWithAngleInfo.h"

RuntimeDataInfo::RuntimeDataInfo(SerializableClass* sourceObject, SetupDataInfo* setupInfo,
                                 SetupDataInfo* localSettingsInfo, QObject* parent)
    : SerializableClassInfo(sourceObject, parent)
    , setupInfo(setupInfo)
    , localSettingsInfo(localSettingsInfo)
{
    // Called here and not in a base constructor, because the create overrides of this class are
    // reached only once its own constructor runs. Linking has to follow, as an angle may be
    // declared after the property that refers to it.
    createPropertyInfos();
    connectAnglePropertyInfos();
    insertSetupProperties();
}

void RuntimeDataInfo::createChildProperty(const QVariant& child, const char* propertyName)
{
    // The new node is owned by this one and shares both settings trees.
    auto* childInfo = new RuntimeDataInfo(qobject_cast<SerializableClass*>(child.value<QObject*>()), setupInfo,
                                          localSettingsInfo, this);
    setProperty(propertyName, QVariant::fromValue(childInfo));
}

void RuntimeDataInfo::createSimpleProperty(const char* propertyName)
{
    const SettingMetadataText metadata(metadataOf(propertyName));
    if (!propertyInfoType(metadata).contains(QLatin1String("runtime"), Qt::CaseInsensitive)) {
        qDebug() << "wrong type of property info RuntimeDataInfo::createSimpleProperty()";
        throw "wrong type of property info RuntimeDataInfo::createSimpleProperty()";
    }
    const SettingMetadataText descriptorMetadata = withoutPropertyInfoType(metadata);
    RuntimePropertyInfo* info = descriptorMetadata.contains(QLatin1String("angleProperty="))
        ? new RuntimePropertyWithAngleInfo(descriptorMetadata, sourceObject)
        : new RuntimePropertyInfo(descriptorMetadata, sourceObject);
    // Leaving out setProperty is what hides a descriptor. The map is keyed by the name in the
    // metadata, not by propertyName.
    if (descriptorMetadata.contains(QLatin1String("shownOnSideInfo=false")))
        hiddenPropertyInfos.insert(info->getName(), info);
    else
        setProperty(propertyName, QVariant::fromValue(info));
}

void RuntimeDataInfo::connectAnglePropertyInfos()
{
    QList<RuntimePropertyWithAngleInfo*> withAngle;
    for (const QString& name : propertyNames()) {
        // The conversion yields null for descriptors of other kinds, since QVariant casts QObject
        // pointers by their real type. Hidden descriptors are no dynamic properties and need the
        // second loop.
        if (auto* info = property(name.toLatin1().constData()).value<RuntimePropertyWithAngleInfo*>())
            withAngle.append(info);
    }
    for (RuntimePropertyInfo* hidden : qAsConst(hiddenPropertyInfos)) {
        if (auto* info = qobject_cast<RuntimePropertyWithAngleInfo*>(hidden))
            withAngle.append(info);
    }
    for (RuntimePropertyWithAngleInfo* info : qAsConst(withAngle)) {
        // The angle may itself be hidden, as the lookup falls back on the hidden map. A descriptor
        // that is not a runtime one counts as missing.
        RuntimePropertyInfo* angle = getRuntimePropertyInfo(info->getAnglePropertyName());
        if (!angle) {
            qDebug() << "No such property in ES Runtime class: " + info->getAnglePropertyName();
            throw "No such property in ES Runtime class: ";
        }
        info->setAnglePropertyInfo(angle);
    }
}

void RuntimeDataInfo::insertSetupProperties()
{
    QString missingProperty;
    QString missingGroup;
    if (!insertSetupEntries(setupInfo, localSettingsInfo, &missingProperty, &missingGroup)) {
        qDebug() << missingProperty;
        throw "No such property in setup_info_source_class. (RuntimeDataInfo::insertSetupProperties())";
    }
}

PropertyInfo* RuntimeDataInfo::getPropertyInfo(const QString& propertyName, const QString& groupName)
{
    if (PropertyInfo* info = SerializableClassInfo::getPropertyInfo(propertyName, groupName))
        return info;
    return hiddenPropertyInfos.value(propertyName, nullptr);
}

RuntimePropertyInfo* RuntimeDataInfo::getRuntimePropertyInfo(const QString& propertyName)
{
    return qobject_cast<RuntimePropertyInfo*>(getPropertyInfo(propertyName, sourceObject->objectName()));
}

PropertyInfo* RuntimeDataInfo::getNextPropertyInfo(const QString& propertyName)
{
    const QList<QByteArray> names = QObject::dynamicPropertyNames();
    if (names.isEmpty())
        return nullptr;
    const int found = names.indexOf(propertyName.toLatin1());
    // Of the names A, B and C, A leads to B, C (index 2, the last) wraps round to A, and an
    // unknown name (-1) also gives A.
    const int next = found < 0 || found == names.size() - 1 ? 0 : found + 1;
    return property(names.at(next).constData()).value<PropertyInfo*>();
}

QStringList RuntimeDataInfo::getPropertyNames() const
{
    return propertyNames();
}
