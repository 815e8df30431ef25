#ifndef SETUPSERIALIZABLECLASS_H
#define SETUPSERIALIZABLECLASS_H

#include <QHash>

#include "data/SerializableClass.h"

// Junction-box settings: record type "Type_Setup", file "JB_<name>.txt". A changed property leaves as a
// single-property record; received timestamped values newer than the stored time win over complete records.
class SetupSerializableClass : public SerializableClass
{
    Q_OBJECT
public:
    explicit SetupSerializableClass(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    qint64 receivedTimestamp(const QString& name) const override;
    void setReceivedTimestamp(const QString& name, qint64 timestamp) override;
    bool deserializeSingleProperty(const QString& record) override;
    // Sends the record to the junction box: emitted on the hub (signalEmitString), then returned.
    QString serializeSingleProperty(const QString& name, const QVariant& value) override;
    // Sends the record of the property's current value.
    QString serializeSinglePropertyByName(const QString& name) override;
    QString serializeForSending(const QStringList& destinationSfis) override;

    void initReceivedTimestampHash();
    // The record of the property's current value with "NoAck" behind the type, sent once without acknowledgement.
    QString sendSinglePropertyNoAck(const QString& name);

private:
    QHash<QString, qint64> receivedTimestamps;
};

#endif // SETUPSERIALIZABLECLASS_H
