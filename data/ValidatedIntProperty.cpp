#include "data/ValidatedIntProperty.h"

#include <QIntValidator>

ValidatedIntProperty::ValidatedIntProperty(QObject* parent, QValidator* validator, int fixedLength,
                                           int maxFieldLength, bool canBeNullField, int validityLimit)
    : ValidatedProperty(parent, validator, fixedLength, maxFieldLength, canBeNullField, validityLimit)
{
}

void ValidatedIntProperty::copyFrom(const ValidatedProperty* other)
{
    const auto* source = qobject_cast<const ValidatedIntProperty*>(other);
    if (!source)
        return;
    currentValue = source->currentValue;
    auto* ownRange = qobject_cast<QIntValidator*>(validator);
    const auto* sourceRange = qobject_cast<const QIntValidator*>(source->validator);
    if (ownRange && sourceRange)
        ownRange->setRange(sourceRange->bottom(), sourceRange->top());
    ValidatedProperty::copyFrom(other);
}

void ValidatedIntProperty::copyValueFrom(const ValidatedProperty* other)
{
    const auto* source = qobject_cast<const ValidatedIntProperty*>(other);
    if (!source)
        return;
    if (source->isValid())
        currentValue = source->currentValue;
    simulated = source->isSimulated();
    setValid(source->isValid());
}

QVariant ValidatedIntProperty::toVariant() const
{
    return QVariant(toString());
}

int ValidatedIntProperty::fromVariant(const QVariant& variant)
{
    return fromString(variant.toString());
}

QString ValidatedIntProperty::toString() const
{
    if (!valid)
        return textWhileInvalid();
    if (fixedLength == 0)
        return QString::number(currentValue);
    const qint64 magnitude = qAbs(qint64(currentValue));
    const QString digits = QStringLiteral("%1").arg(magnitude, fixedLength, 10, QLatin1Char('0'));
    return currentValue < 0 ? QLatin1Char('-') + digits : digits;
}

int ValidatedIntProperty::fromString(const QString& text)
{
    if (text.isEmpty())
        return canBeNullField ? EmptyAllowed : InvalidValue;
    return validateAndConvert(text, currentValue);
}

void ValidatedIntProperty::setValue(int newValue)
{
    currentValue = newValue;
    setValid(true);
}
