/*
 * Gives junction-box settings their record type and file name, remembers per property name when a
 * value was received, and passes outgoing records to the sending functions of the base class. A
 * property sent by name goes through serializeSingleProperty, while the variant without
 * acknowledgement takes its text from the base class and emits it on the hub itself.
 */
#include "data/SetupSerializableClass.h"

#include <QDebug>

#include "nmea/SignalEmitter.h"

SetupSerializableClass::SetupSerializableClass(QObject* parent, const QString& name)
    : SerializableClass(parent, name)
{
    typeName = QStringLiteral("Type_Setup");
    fileName = QStringLiteral("JB_") + objectName() + QStringLiteral(".txt");
}

qint64 SetupSerializableClass::receivedTimestamp(const QString& name) const
{
    return receivedTimestamps.value(name, -1);
}

void SetupSerializableClass::setReceivedTimestamp(const QString& name, qint64 timestamp)
{
    receivedTimestamps.insert(name, timestamp);
}

bool SetupSerializableClass::deserializeSingleProperty(const QString& record)
{
    return applySinglePropertyRecord(record);
}

QString SetupSerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    return sendSinglePropertyRecord(name, value);
}

QString SetupSerializableClass::serializeSinglePropertyByName(const QString& name)
{
    // For an unknown name QObject::property gives an invalid QVariant, which is passed on as the
    // value.
    return serializeSingleProperty(name, property(name.toLatin1().constData()));
}

QString SetupSerializableClass::serializeForSending(const QStringList& destinationSfis)
{
    return sendText(serialize(), destinationSfis);
}

void SetupSerializableClass::initReceivedTimestampHash()
{
    if (!serializableParent())
        qDebug().noquote() << "SetupSerializableClass::initReceivedTimestampHash()";
    const QList<SetupSerializableClass*> children =
        findChildren<SetupSerializableClass*>(QString(), Qt::FindDirectChildrenOnly);
    // Only an object without such children empties its hash; a parent hands the call down and
    // keeps its own entries.
    if (children.isEmpty()) {
        // A property without an entry counts as never received (-1): emptying the hash forgets every time.
        receivedTimestamps.clear();
        return;
    }
    for (SetupSerializableClass* child : children)
        child->initReceivedTimestampHash();
}

QString SetupSerializableClass::sendSinglePropertyNoAck(const QString& name)
{
    // The qualified call bypasses this class's override, which would hand the record to
    // sendSinglePropertyRecord.
    QString record = SerializableClass::serializeSinglePropertyByName(name);
    const int comma = record.indexOf(QLatin1Char(','));
    // In a record that starts with "Type_Setup," the comma is at 10, so the start becomes
    // "Type_SetupNoAck,"; without a comma the mark goes at the end.
    record.insert(comma < 0 ? record.size() : comma, QStringLiteral("NoAck"));
    emit signalEmitter()->signalEmitString(record);
    return record;
}
