#include "data/LocalSerializableClass.h"

#include "data/CoalescedSetupWriter.h"

LocalSerializableClass::LocalSerializableClass(QObject* parent, const QString& name)
    : SerializableClass(parent, name)
{
    typeName = QStringLiteral("Type_LocalSetup");
    fileName = QStringLiteral("CU_") + objectName() + QStringLiteral(".txt");
}

QString LocalSerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    const QString record = singlePropertyRecord(name, value);
    // A setting that follows received values (a unit, a range) may change many times a second.
    CoalescedSetupWriter::instance()->save(this);
    return record;
}

QString LocalSerializableClass::serializeSinglePropertyByName(const QString& name)
{
    return serializeSingleProperty(name, property(name.toLatin1().constData()));
}
