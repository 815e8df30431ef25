/*
 * Writes runtime values as text with a validity flag behind each one, and passes single records
 * and whole texts to the base class's helpers for applying and sending. The text has the base
 * format with a third part added to each plain field.
 */
#include "data/RuntimeSerializableClass.h"

#include <QMetaProperty>

#include "nmea/SignalEmitter.h"

RuntimeSerializableClass::RuntimeSerializableClass(QObject* parent, const QString& name)
    : SerializableClass(parent, name)
{
    typeName = QStringLiteral("Type_Runtime");
}

QString RuntimeSerializableClass::serialize()
{
    QString text;
    const QMetaObject* meta = metaObject();
    // Property 0 is QObject's objectName, which is not part of the record.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        const QVariant v = property.read(this);
        if (SerializableClass* child = childFromVariant(v)) {
            text += childSection(name, child->serialize());
            continue;
        }
        QString value;
        // An invalid property keeps its name but gets an empty value, which the reader takes as
        // invalid.
        if (isPropertyValid(name)) {
            value = valueText(v);
            if (value.isEmpty() && qstrcmp(v.typeName(), "QString") != 0)
                value = listText(v);
        }
        // This flag is the validity received for the value, kept apart from the validity tested
        // above.
        const QLatin1String flag(isPropertyReceivedValid(name) ? "T" : "F");
        text += name + QLatin1Char('=') + value + QLatin1Char('=') + flag + QLatin1Char(',');
    }
    return finishedText(text);
}

bool RuntimeSerializableClass::deserializeSingleProperty(const QString& record)
{
    return applySinglePropertyRecord(record);
}

QString RuntimeSerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    return sendSinglePropertyRecord(name, value);
}

QString RuntimeSerializableClass::serializeForSending(const QStringList& destinationSfis)
{
    return sendText(serialize(), destinationSfis);
}
