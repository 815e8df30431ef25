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
class HistorySerializableClass : public QObject
{
    Q_OBJECT
public:
    explicit HistorySerializableClass(QObject* parent = nullptr);
    // Copies the object name only; the validity starts empty.
    HistorySerializableClass(const HistorySerializableClass& other);
    ~HistorySerializableClass() override;

    // Parses the fields of `text` into the properties, in order, and leaves in `text` the fields not
    // consumed. An empty or unreadable field makes its property invalid and keeps its value; a property
    // that the text does not reach is invalid as well. Returns false when the text ran out of fields.
    virtual bool deserialize(QString& text);

    // True only when the last parse (or a setter below) gave the named property a valid value; false for
    // a name that is not a property of this object.
    bool isPropertyValid(const QString& name) const;
    // Stores the flag; a child-object property passes it to every property of the child.
    void setPropertyValid(const QString& name, bool valid);
    // Marks every property valid or invalid: the children's properties when there are children,
    // otherwise the object's own.
    void setAllPropertiesValid(const bool& valid);

protected:
    // Parses fields[position ...]; `position` moves past the consumed fields.
    bool deserializeFields(const QVector<QStringRef>& fields, int& position);

private:
    // Own property index (from 1) -> bit.
    void setFlag(int propertyIndex, bool valid);
    bool flag(int propertyIndex) const { return (validity >> propertyIndex) & 1U; }
    HistorySerializableClass* childAt(int propertyIndex) const;

    quint64 validity = 0;
};

Q_DECLARE_METATYPE(HistorySerializableClass)
Q_DECLARE_METATYPE(QList<HistorySerializableClass*>*)

#endif // HISTORYSERIALIZABLECLASS_H
