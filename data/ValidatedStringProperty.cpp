/*
 * Supplies what the text kind adds to the shared value template: its text form and the copying of
 * the validator's pattern.
 */
#include "data/ValidatedStringProperty.h"

#include <QRegularExpressionValidator>

ValidatedStringProperty::ValidatedStringProperty(QObject* parent, QValidator* validator, int fixedLength,
                                                 int maxFieldLength, bool canBeNullField, int validityLimit)
    : ValidatedStringValue(parent, validator, fixedLength, maxFieldLength, canBeNullField, validityLimit)
{
}

void ValidatedStringProperty::copyKindSettings(const ValidatedStringProperty& source)
{
    // Both casts give null for a null pointer or another validator type, so a pattern is copied
    // just between two regular-expression validators.
    auto* ownPattern = qobject_cast<QRegularExpressionValidator*>(ownValidator());
    const auto* sourcePattern = qobject_cast<const QRegularExpressionValidator*>(source.validator);
    if (ownPattern && sourcePattern)
        ownPattern->setRegularExpression(sourcePattern->regularExpression());
}

QString ValidatedStringProperty::toString() const
{
    return valid ? currentValue : textWhileInvalid();
}
