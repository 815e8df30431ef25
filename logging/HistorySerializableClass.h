#ifndef HISTORYSERIALIZABLECLASS_H
#define HISTORYSERIALIZABLECLASS_H

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// Base of the per-ping information records: the object's own Q_PROPERTYs, in declaration order, are the
// fields of a comma-separated text without names. A property that holds another HistorySerializableClass
// (a child) takes its fields inline, so a record with children reads as one flat list of fields.
// Every property carries its own validity: whether the last text gave it a readable value.
// Text:  value1,value2,...,valueN,   (no trailing comma when the parent is a HistorySerializableClass)
class HistorySerializableClass : public QObject
{
    Q_OBJECT
public:
    explicit HistorySerializableClass(QObject* parent = nullptr);
    // Copies the object name only; the validity starts empty.
    HistorySerializableClass(const HistorySerializableClass& other);
    ~HistorySerializableClass() override;

    // True only when the last parse (or a setter below) gave the named property a valid value; false for
    // a name that is not a property of this object.
    bool isPropertyValid(const QString& name) const;
    // Stores the flag; a child-object property passes it to every property of the child.
    void setPropertyValid(const QString& name, bool valid);
    // Marks every property valid or invalid: the children's properties when there are children,
    // otherwise the object's own.
    void setAllPropertiesValid(const bool& valid);
    // True when every own property is valid (also for an object without properties).
    bool areAllPropertiesValid() const;

    // Writes the defaults of the class information into the properties: into the children's when there
    // are children, otherwise one entry per own property, in property order. Throws
    // "Incorrect defaultValue for serializable class property" when a default does not convert.
    void applyClassDefaults();

public slots:
    // The value text. A double is written with one decimal of its single-precision value; the field of an
    // invalid property stays empty. Throws "Serialization is not possible!" for a property of a kind that
    // has no text form.
    virtual QString serialize() const;
    virtual QString serializeWithLineBreaks();
    virtual QString serializeWithoutLineBreaks();

    // Parses the fields of `text` into the properties, in order, and leaves in `text` the fields not
    // consumed. A non-empty field makes its property valid; an empty or unreadable one makes it invalid
    // and keeps its value; a child is first marked wholly valid, so the fields the text does not reach
    // keep their values and stay valid. Returns false when the text ran out of fields.
    virtual bool deserialize(QString& text);

protected:
    // Parses fields[position ...]; `position` moves past the consumed fields.
    bool deserializeFields(const QVector<QStringRef>& fields, int& position);
    bool withLineBreaks() const { return lineBreaks; }

private:
    enum class PropertyKind { Child, IntList, TextList, RecordList, Value };
    PropertyKind kindOf(int propertyIndex) const;
    PropertyKind declaredKind(int propertyIndex) const;
    QString propertyText(int propertyIndex) const;

    // Own property index (from 1) -> bit.
    void setFlag(int propertyIndex, bool valid);
    bool flag(int propertyIndex) const { return (validity >> propertyIndex) & 1U; }
    void setPropertyValid(int propertyIndex, bool valid);
    HistorySerializableClass* childAt(int propertyIndex) const;

    quint64 validity = 0;
    bool lineBreaks = false;
    // By property index, filled on first use.
    mutable QVector<PropertyKind> propertyKinds;
    mutable const QMetaObject* kindsOfClass = nullptr;
};

Q_DECLARE_METATYPE(HistorySerializableClass)
Q_DECLARE_METATYPE(QList<HistorySerializableClass*>*)

#endif // HISTORYSERIALIZABLECLASS_H
