/*
 * Keeps two tables of flags by property name, one for current validity and one for received
 * validity. Filling a table walks down the object tree and writes entries only in objects without
 * ValidatedObject children.
 */
#include "data/ValidatedObject.h"

#include <QDebug>
#include <QMetaProperty>

ValidatedObject::ValidatedObject(QObject* parent, const QString& name)
    : QObject(parent)
{
    if (name == QLatin1String("UNINITIALIZED")) {
        qDebug().noquote() << "ValidatedObject::ValidatedObject - Object name not set for serializable class. Parent is: "
                                  + QStringLiteral("\"%1\"").arg(parent ? parent->objectName() : QString());
        // Throws a string literal, so a handler must catch const char*.
        throw "Object name not set for serializable class";
    }
    setObjectName(name);
}

// A name without an entry counts as invalid.
bool ValidatedObject::isPropertyValid(const QString& name) const
{
    return propertyValidity.value(name, false);
}

void ValidatedObject::setPropertyValid(const QString& name, bool valid)
{
    propertyValidity.insert(name, valid);
}

// Changes existing entries only; with an empty table it does nothing.
void ValidatedObject::setAllPropertiesValidity(bool valid)
{
    for (auto it = propertyValidity.begin(); it != propertyValidity.end(); ++it)
        it.value() = valid;
}

// Here a name without an entry counts as valid, unlike in isPropertyValid().
bool ValidatedObject::isPropertyReceivedValid(const QString& name) const
{
    return receivedValidity.value(name, true);
}

void ValidatedObject::setPropertyReceivedValid(const QString& name, bool valid)
{
    receivedValidity.insert(name, valid);
}

void ValidatedObject::initPropertyValidity(bool valid)
{
    initTable(Table::Validity, valid);
}

void ValidatedObject::initPropertyReceivedValidity(bool valid)
{
    initTable(Table::ReceivedValidity, valid);
}

void ValidatedObject::initTable(Table table, bool valid)
{
    const QList<ValidatedObject*> children = findChildren<ValidatedObject*>(QString(), Qt::FindDirectChildrenOnly);
    if (!children.isEmpty()) {
        for (ValidatedObject* child : children)
            child->initTable(table, valid);
        return;
    }
    QHash<QString, bool>& entries = table == Table::Validity ? propertyValidity : receivedValidity;
    // metaObject() is virtual: called while a base constructor runs, it would miss the properties
    // of derived classes.
    const QMetaObject* meta = metaObject();
    // Index 0 is QObject's objectName, which gets no flag.
    for (int i = 1; i < meta->propertyCount(); ++i)
        entries.insert(QString::fromLatin1(meta->property(i).name()), valid);
}
