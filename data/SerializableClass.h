#ifndef SERIALIZABLECLASS_H
#define SERIALIZABLECLASS_H

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/SerializeList.h"
#include "data/ValidatedObject.h"

class SignalEmitter;

// Base of every settings and runtime data object. A derived class declares its fields as Qt properties
// (from index 1, in declaration order); a property holding a pointer to another serializable object is a
// child created and owned by the parent and named like the property.
//
// Property text:  Name=value,Name=value,SerializableClass1=Child,<child's text>,...
// A top-level object puts its record type in front:  Type_Setup,Name=value,...
class SerializableClass : public ValidatedObject
{
    Q_OBJECT
public:
    explicit SerializableClass(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Data objects are never copied: a copy has no name of its own and is refused.
    SerializableClass(const SerializableClass& other);
    ~SerializableClass() override;

    virtual void setClassDefaults();
    virtual qint64 receivedTimestamp(const QString& name) const;
    virtual void setReceivedTimestamp(const QString& name, qint64 timestamp);
    virtual QString propertyNameSuffix() const;
    virtual QString serialize();
    virtual void writeToFile(const QString& dir);
    virtual void readFromFile(const QString& dir, const QStringList& excluded);
    virtual bool deserializeSingleProperty(const QString& record);
    // The single-property record of the value: here only formatted; the setup and runtime kinds also send it
    // (signalEmitString on the hub), the display's own settings save their file instead.
    virtual QString serializeSingleProperty(const QString& name, const QVariant& value);
    // serializeSingleProperty of the property's current value, with what the kind does with it.
    virtual QString serializeSinglePropertyByName(const QString& name);
    virtual QString serializeForSending(const QStringList& destinationSfis);
    virtual bool deserialize(const QString& text);
    virtual void writeAllChildrenToFiles(const QString& dir);
    virtual void readAllChildrenFromFiles(const QString& dir, const QMap<SerializableClass*, QStringList>& excluded);

    bool deserializeText(const QString& text, int depth);
    bool deserializeFields(QStringList& fields, int depth);
    void emitAllNotifySignals();

    // Settings files.
    void saveToFile();
    void loadFromFile(const QStringList& excluded);
    void saveAllToFiles();
    void loadAllFromFiles(const QMap<SerializableClass*, QStringList>& excluded);
    bool deserializeFileText(const QString& text, const QStringList& excluded);

    // Defaults from the metadata texts, then the class's own hook.
    void setDefaultValuesFromClassInfo(const QStringList& excluded);
    void setDefaultValuesFromClassInfo_RecursivelyForAllChildren(const QMap<SerializableClass*, QStringList>& excluded);

    // Applies "Type,SingleProperty,Top,Child,...,Name=value" (or "Type,Name=value" to this object);
    // returns the object that holds the property, null when the record does not reach it.
    SerializableClass* applyPropertyRecord(const QString& record, bool* ok);

    QString getTypeName() const { return typeName; }
    QString getDirectory() const { return directory; }
    QString getFileName() const { return fileName; }
    QString filePath() const { return directory + fileName; }

    // The serializable parent, or null for a top-level object.
    SerializableClass* serializableParent() const;
    SerializableClass* topLevelAncestor();
    QList<SerializableClass*> serializableChildren() const;
    bool isLeaf() const;
    // The child held by the named property, null when the property holds none.
    SerializableClass* childByProperty(const QString& name) const;

    static SignalEmitter* signalEmitter();
    // "Setup_Files/" + product name + "/".
    static QString settingsFolder();

protected:
    // The property text as the base writes it, whatever a kind does with serialize().
    QString basePropertyText();
    QString singlePropertyRecord(const QString& name, const QVariant& value);
    // The record for sending: built, emitted on the hub and returned.
    QString sendSinglePropertyRecord(const QString& name, const QVariant& value);
    // Applies a received single-property record; true when the property was written.
    bool applySinglePropertyRecord(const QString& record);
    // A complete text for sending: emitted on the hub with its destinations and returned.
    QString sendText(const QString& text, const QStringList& destinationSfis);
    int level() const;
    static SerializableClass* childFromVariant(const QVariant& value);
    // "SerializableClass<level>=<name>," followed by the child's text and ",".
    QString childSection(const QString& name, const QString& childText) const;
    // Drops the final "," and, for a top-level object, puts the record type in front.
    QString finishedText(QString fields) const;
    // A value as complete records and files write it: doubles in single precision with two decimals.
    static QString valueText(const QVariant& v);
    // A QList<int> or string list joined by ";" (empty for other types).
    static QString listText(const QVariant& v);
    static bool isIntList(const QVariant& v);
    static bool isStringList(const QVariant& v);

    QString typeName;
    QString directory;
    QString fileName;

private:
    // `index`: the target's property named `name`.
    bool writePropertyText(SerializableClass* target, int index, const QString& name, const QString& value);
};


#endif // SERIALIZABLECLASS_H
