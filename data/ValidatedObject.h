#ifndef VALIDATEDOBJECT_H
#define VALIDATEDOBJECT_H

#include <QHash>
#include <QObject>
#include <QString>

// Base of every data object: refuses an object without a name of its own and keeps, per property,
// whether its value is current and whether the other unit sent it as valid.
class ValidatedObject : public QObject
{
    Q_OBJECT
public:
    ValidatedObject(QObject* parent, const QString& name);

    bool isPropertyValid(const QString& name) const;
    void setPropertyValid(const QString& name, bool valid);
    void setAllPropertiesValidity(bool valid);
    bool isPropertyReceivedValid(const QString& name) const;
    void setPropertyReceivedValid(const QString& name, bool valid);

    // Fill the tables of every leaf below (or of this object, when it is a leaf).
    void initPropertyValidity(bool valid);
    void initPropertyReceivedValidity(bool valid);

private:
    enum class Table { Validity, ReceivedValidity };
    void initTable(Table table, bool valid);

    QHash<QString, bool> propertyValidity;
    QHash<QString, bool> receivedValidity;
};

#endif // VALIDATEDOBJECT_H
