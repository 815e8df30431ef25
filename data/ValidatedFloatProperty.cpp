/*
 * Writes a real reading as field text and checks the digit layout of received text. The same digit
 * settings that shape both can be copied from another property, together with the validator's
 * range.
 */
#include "data/ValidatedFloatProperty.h"

#include <QDoubleValidator>

ValidatedFloatProperty::ValidatedFloatProperty(QObject* parent, QValidator* validator, int fixedLength,
                                               int maxFieldLength, bool canBeNullField, int validityLimit,
                                               int fixedDigitsBeforePoint, int leastDecimalsReceived, int sendDecimals)
    : ValidatedFloatValue(parent, validator, fixedLength, maxFieldLength, canBeNullField, validityLimit)
    , fixedDigitsBeforePoint(fixedDigitsBeforePoint)
    , leastDecimalsReceived(leastDecimalsReceived)
    , sendDecimals(sendDecimals)
{
}

// Only the bounds are copied, never the validator object. A validator that is not this property's
// child is left unchanged, since ownValidator() gives null for it.
void ValidatedFloatProperty::copyKindSettings(const ValidatedFloatProperty& source)
{
    fixedDigitsBeforePoint = source.fixedDigitsBeforePoint;
    leastDecimalsReceived = source.leastDecimalsReceived;
    sendDecimals = source.sendDecimals;
    auto* ownRange = qobject_cast<QDoubleValidator*>(ownValidator());
    const auto* sourceRange = qobject_cast<const QDoubleValidator*>(source.validator);
    if (ownRange && sourceRange) {
        ownRange->setBottom(sourceRange->bottom());
        ownRange->setTop(sourceRange->top());
    }
}

QString ValidatedFloatProperty::toString() const
{
    if (!valid)
        return textWhileInvalid();
    const QString sign = currentValue < 0 ? QStringLiteral("-") : QString();
    const QString magnitude = QString::number(qAbs(currentValue), 'f', sendDecimals);
    // The sign stays outside the fixed length: -12.5 with length 5 and one decimal gives -012.5.
    // Longer text is cut at its right end.
    if (fixedLength != 0)
        return sign + magnitude.rightJustified(fixedLength, QLatin1Char('0'), true);
    if (fixedDigitsBeforePoint == 0)
        return QString::number(currentValue, 'f', sendDecimals);
    // The extra 1 is the point's place: four digits and one decimal make width 6. Longer numbers
    // stay whole.
    return sign + magnitude.rightJustified(fixedDigitsBeforePoint + sendDecimals + 1, QLatin1Char('0'));
}

int ValidatedFloatProperty::checkReceivedFormat(const QString& text) const
{
    return checkFloatFormat(QStringRef(&text), fixedDigitsBeforePoint, leastDecimalsReceived);
}
