#ifndef SERIALIZABLECLASSINFO_H
#define SERIALIZABLECLASSINFO_H

#include <QList>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class PropertyInfo;
class SerializableClass;
class SettingMetadataText;
class SetupDataInfo;

// A descriptor tree node mirroring one settings or data object. Every property of the object is kept as a
// dynamic property of the same name: a descriptor (PropertyInfo *) for a plain property, a child info of the
// same kind for a property holding a settings object. The node's object name is the object's name, the
// "group" under which screens address its settings. The kinds decide which descriptor a property gets.
class SerializableClassInfo : public QObject
{
    Q_OBJECT
public:
    SerializableClassInfo(SerializableClass* sourceObject, QObject* parent);

    // The kind of setting ("enum", "value", "valueFromEnum", ...): the value of the first token with "type=".
    static QString propertyInfoType(const QString& metadataText);
    static QString propertyInfoType(const SettingMetadataText& metadata);
    // The metadata without its first "type=" token.
    static QString removePropertyInfoType(const QString& metadataText);
    // The same on metadata already cut into tokens, which the descriptors then read.
    static SettingMetadataText withoutPropertyInfoType(const SettingMetadataText& metadata);

    // The descriptor of the property in the info named by the group: this info when the group is its own
    // name, else the nearest descendant of that name (direct children first). Null when missing.
    virtual PropertyInfo* getPropertyInfo(const QString& propertyName, const QString& groupName);
    // Refreshes the descriptors of every info without child infos at or below this one.
    void updateAllGUIs();

    SerializableClass* getSourceObject() const { return sourceObject; }
    bool hasChildInfos() const { return hasChildren; }
    QList<SerializableClassInfo*> getChildInfos() const { return childInfos; }

protected:
    void childEvent(QChildEvent* event) override;

    virtual void createChildProperty(const QVariant& child, const char* propertyName) = 0;
    virtual void createSimpleProperty(const char* propertyName) = 0;

    // The walk over the source object's properties; called at the end of the kinds' constructors.
    void createPropertyInfos();
    // The property's class-information text, decoded as UTF-8.
    QString metadataOf(const char* propertyName) const;
    // Every dynamic property name, in insertion order.
    QStringList propertyNames() const;
    // Adds the setup descriptors listed by the source class's "SetupInformation" entry ("Property,Group;...")
    // after the own ones, each found in the setup tree or else the local-settings tree. False, with the
    // entry's property and group, at the first one found in neither.
    bool insertSetupEntries(SetupDataInfo* setupTree, SetupDataInfo* localTree, QString* missingProperty,
                            QString* missingGroup);

    SerializableClass* sourceObject;

private:
    SerializableClassInfo* nearestInfoNamed(const QString& groupName) const;
    SerializableClassInfo* searchNearestInfoNamed(const QString& groupName) const;

    // What nearestInfoNamed found, with the shape of the trees it was found in: a screen asks for the same few
    // groups at every received change, and a walk of the tree costs more than the change.
    struct FoundInfo
    {
        QPointer<SerializableClassInfo> info;
        quint64 treesShape = 0;
    };
    mutable QHash<QString, FoundInfo> foundInfos;
    QList<SerializableClassInfo*> childInfos;
    bool hasChildren = false;
};

#endif // SERIALIZABLECLASSINFO_H
