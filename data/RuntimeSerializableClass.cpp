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
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        const QVariant v = property.read(this);
        if (SerializableClass* child = childFromVariant(v)) {
            text += QStringLiteral("SerializableClass") + QString::number(level()) + QLatin1Char('=') + name + QLatin1Char(',');
            text += child->serialize() + QLatin1Char(',');
            continue;
        }
        QString value;
        if (isPropertyValid(name)) {
            if (v.userType() == QMetaType::Double)
                value = QString::number(double(float(v.toDouble())), 'f', 2);
            else
                value = v.toString();
            if (value.isEmpty() && qstrcmp(v.typeName(), "QString") != 0) {
                if (v.userType() == qMetaTypeId<QList<int>>())
                    value = serializeList(v.value<QList<int>>());
                else if (v.userType() == QMetaType::QStringList || v.userType() == qMetaTypeId<QList<QString>>())
                    value = serializeList(v.value<QStringList>());
            }
        }
        const QLatin1String flag(isPropertyReceivedValid(name) ? "T" : "F");
        text += name + QLatin1Char('=') + value + QLatin1Char('=') + flag + QLatin1Char(',');
    }
    text.chop(1);
    if (!serializableParent())
        text.prepend(typeName + QLatin1Char(','));
    return text;
}

bool RuntimeSerializableClass::deserializeSingleProperty(const QString& record)
{
    bool ok = false;
    return applyPropertyRecord(record, &ok) && ok;
}

QString RuntimeSerializableClass::serializeSingleProperty(const QString& name, const QVariant& value)
{
    const QString record = singlePropertyRecord(name, value);
    emit signalEmitter()->signalEmitString(record);
    return record;
}

QString RuntimeSerializableClass::serializeForSending(const QStringList& destinationSfis)
{
    const QString text = serialize();
    emit signalEmitter()->signalSerializedSetupAndDestinationSfis(text, destinationSfis);
    return text;
}
