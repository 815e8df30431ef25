/*
 * Builds a tree of descriptors from the properties of a settings or data object and finds
 * descriptors in it by property and group name. createPropertyInfos walks the object's properties
 * and leaves the making of each entry to the derived kind. Lookups go to the node named by the
 * group and remember it until the shared counter treesShape shows that some tree has changed.
 * insertSetupEntries adds descriptors owned by other trees, which are then found here like the
 * node's own.
 */
#include "propertyinfo/SerializableClassInfo.h"

#include <QChildEvent>
#include <QDebug>
#include <QMetaProperty>

#include "data/SerializableClass.h"
#include "data/SettingMetadataText.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"

namespace {

// Changes whenever an info of any tree gains or loses a child or is renamed: what was found before may
// then be found elsewhere.
quint64 treesShape = 0;

const QString& typeKey()
{
    static const QString key = QStringLiteral("type=");
    return key;
}

} // namespace

SerializableClassInfo::SerializableClassInfo(SerializableClass* sourceObject, QObject* parent)
    : QObject(parent)
    , sourceObject(sourceObject)
{
    setObjectName(sourceObject->objectName());
    // The naming above is not counted, but joining a parent info already was, through that
    // parent's childEvent.
    connect(this, &QObject::objectNameChanged, [] { ++treesShape; });
}

void SerializableClassInfo::childEvent(QChildEvent* event)
{
    if (event->added() || event->removed())
        ++treesShape;
    QObject::childEvent(event);
}

QString SerializableClassInfo::propertyInfoType(const QString& metadataText)
{
    return propertyInfoType(SettingMetadataText(metadataText));
}

QString SerializableClassInfo::propertyInfoType(const SettingMetadataText& metadata)
{
    // The type decides which descriptor is made, so metadata without it is logged and refused
    // instead of getting a default kind.
    const int typeToken = metadata.indexOfKey(typeKey());
    if (typeToken < 0) {
        qDebug() << metadata.toString();
        throw "no type specified for property info (SerializableClassInfo::propertyInfoType())";
    }
    return metadata.value(typeToken);
}

QString SerializableClassInfo::removePropertyInfoType(const QString& metadataText)
{
    const SettingMetadataText metadata(metadataText);
    const int typeToken = metadata.indexOfKey(typeKey());
    return typeToken < 0 ? metadataText : metadata.withoutToken(typeToken).toString();
}

SettingMetadataText SerializableClassInfo::withoutPropertyInfoType(const SettingMetadataText& metadata)
{
    const int typeToken = metadata.indexOfKey(typeKey());
    return typeToken < 0 ? metadata : metadata.withoutToken(typeToken);
}

// Must run from a derived constructor: it calls the pure virtual create methods, which cannot be
// reached while this base class is still being constructed.
void SerializableClassInfo::createPropertyInfos()
{
    const QMetaObject* meta = sourceObject->metaObject();
    // Starts at 1 because property 0 is QObject's own objectName, which is no setting.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(sourceObject);
        // The type flag is checked before the value is read as an object. A null pointer, or an
        // object of another class, is treated as a plain property.
        const bool holdsObject = QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject;
        if (holdsObject && qobject_cast<SerializableClass*>(value.value<QObject*>()))
            createChildProperty(value, property.name());
        else
            createSimpleProperty(property.name());
    }
    // findChildren searches all levels, so the list holds deeper descendants too. It is taken
    // once, and infos added later are not in it.
    childInfos = findChildren<SerializableClassInfo*>();
    hasChildren = !childInfos.isEmpty();
}

QString SerializableClassInfo::metadataOf(const char* propertyName) const
{
    return SettingMetadataText::classInfoText(*sourceObject->metaObject(), propertyName);
}

QStringList SerializableClassInfo::propertyNames() const
{
    QStringList names;
    for (const QByteArray& name : QObject::dynamicPropertyNames())
        names.append(QString::fromLatin1(name));
    return names;
}

PropertyInfo* SerializableClassInfo::getPropertyInfo(const QString& propertyName, const QString& groupName)
{
    // The node's own name settles the search: if the property is missing here, descendants of the
    // same name are not tried.
    if (objectName() == groupName) {
        // A static property's value is no descriptor: only the dynamic ones give one.
        const QVariant value = property(propertyName.toLatin1().constData());
        const bool holdsObject = QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject;
        // The cast gives null for a child info kept under this name, since that is a node and not
        // a descriptor.
        return holdsObject ? qobject_cast<PropertyInfo*>(value.value<QObject*>()) : nullptr;
    }
    SerializableClassInfo* group = nearestInfoNamed(groupName);
    // The group found bears the name asked for, so this call ends in the branch above and goes no
    // deeper.
    return group ? group->getPropertyInfo(propertyName, groupName) : nullptr;
}

SerializableClassInfo* SerializableClassInfo::nearestInfoNamed(const QString& groupName) const
{
    // A remembered node counts only while no tree has changed, since a nearer node of that name
    // may have been added. The guarded pointer covers a node deleted in the meantime.
    const auto known = foundInfos.constFind(groupName);
    if (known != foundInfos.constEnd() && known->treesShape == treesShape && known->info)
        return known->info;
    SerializableClassInfo* found = searchNearestInfoNamed(groupName);
    // A miss is not remembered, so an unknown group costs a full walk at each request.
    if (found)
        foundInfos.insert(groupName, {found, treesShape});
    return found;
}

SerializableClassInfo* SerializableClassInfo::searchNearestInfoNamed(const QString& groupName) const
{
    const QList<SerializableClassInfo*> children =
        findChildren<SerializableClassInfo*>(QString(), Qt::FindDirectChildrenOnly);
    for (SerializableClassInfo* child : children) {
        if (child->objectName() == groupName)
            return child;
    }
    // The subtrees are searched one after the other, not level by level: a match three levels down
    // under the first child is returned before one two levels down under the second.
    for (SerializableClassInfo* child : children) {
        if (SerializableClassInfo* found = child->searchNearestInfoNamed(groupName))
            return found;
    }
    return nullptr;
}

void SerializableClassInfo::updateAllGUIs()
{
    // A node with child infos passes the refresh on and leaves its own plain descriptors alone.
    if (hasChildren) {
        for (SerializableClassInfo* child : childInfos)
            child->updateAllGUIs();
        return;
    }
    for (const QString& name : propertyNames()) {
        if (PropertyInfo* info = getPropertyInfo(name, objectName()))
            info->updateGUI();
    }
}

bool SerializableClassInfo::insertSetupEntries(SetupDataInfo* setupTree, SetupDataInfo* localTree,
                                               QString* missingProperty, QString* missingGroup)
{
    const QMetaObject* meta = sourceObject->metaObject();
    // A class without the entry has nothing to add, which counts as success.
    if (meta->indexOfClassInfo("SetupInformation") < 0)
        return true;
    const QString entries = SettingMetadataText::classInfoText(*meta, "SetupInformation");
    for (const QString& entry : entries.split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char(','));
        const QString propertyName = parts.value(0);
        const QString groupName = parts.value(1);
        // The setup tree goes first, so its descriptor wins when both trees have one. Either tree
        // may be null.
        PropertyInfo* info = setupTree ? setupTree->getSetupPropertyInfo(propertyName, groupName) : nullptr;
        if (!info && localTree)
            info = localTree->getSetupPropertyInfo(propertyName, groupName);
        if (!info) {
            *missingProperty = propertyName;
            *missingGroup = groupName;
            // Entries before the missing one stay inserted.
            return false;
        }
        // Stores a pointer to the other tree's descriptor, not a copy. With
        // "ScalesDepth,OptionsSetup" the descriptor is found here as ScalesDepth under this node's
        // own name. An entry of the same name already present is replaced.
        setProperty(propertyName.toLatin1().constData(), QVariant::fromValue(info));
    }
    return true;
}
