/*
 * Writes an integer reading as text, zero-padded when a fixed length is set, and takes over
 * another property's validator range.
 */
#include "data/ValidatedIntProperty.h"

#include <QIntValidator>

ValidatedIntProperty::ValidatedIntProperty(QObject* parent, QValidator* validator, int fixedLength,
                                           int maxFieldLength, bool canBeNullField, int validityLimit)
    : ValidatedIntValue(parent, validator, fixedLength, maxFieldLength, canBeNullField, validityLimit)
{
}

void ValidatedIntProperty::copyKindSettings(const ValidatedIntProperty& source)
{
    // Null unless the validator is this property's child, so a validator owned elsewhere keeps its
    // range.
    auto* ownRange = qobject_cast<QIntValidator*>(ownValidator());
    const auto* sourceRange = qobject_cast<const QIntValidator*>(source.validator);
    if (ownRange && sourceRange)
        ownRange->setRange(sourceRange->bottom(), sourceRange->top());
}

QString ValidatedIntProperty::toString() const
{
    if (!valid)
        return textWhileInvalid();
    if (fixedLength == 0)
        return QString::number(currentValue);
    // Widened first, because the magnitude of the smallest int does not fit an int. The length is
    // a minimum: 1234 with length 3 stays 1234.
    const qint64 magnitude = qAbs(qint64(currentValue));
    const QString digits = QStringLiteral("%1").arg(magnitude, fixedLength, 10, QLatin1Char('0'));
    return currentValue < 0 ? QLatin1Char('-') + digits : digits;
}
