#ifndef RUNTIMESERIALIZABLECLASS_H
#define RUNTIMESERIALIZABLECLASS_H

#include "data/SerializableClass.h"

// Runtime values: record type "Type_Runtime", no settings file. Each value carries the validity the
// other unit sent with it:  Type_Runtime,DepthSurface=12.30=T,DepthKeel==F
class RuntimeSerializableClass : public SerializableClass
{
    Q_OBJECT
public:
    explicit RuntimeSerializableClass(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    QString serialize() override;
    bool deserializeSingleProperty(const QString& record) override;
    // Sends the record to the other unit: emitted on the hub (signalEmitString), then returned.
    QString serializeSingleProperty(const QString& name, const QVariant& value) override;
    QString serializeForSending(const QStringList& destinationSfis) override;
};

#endif // RUNTIMESERIALIZABLECLASS_H
