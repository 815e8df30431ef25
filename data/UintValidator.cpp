/*
 * Accepts decimal text that fits an unsigned int and lies within two inclusive bounds, and builds
 * its error text from the same bounds.
 */
#include "data/UintValidator.h"

UintValidator::UintValidator(uint minimum, uint maximum, const QString& message)
    : Validator(message)
    , minimum(minimum)
    , maximum(maximum)
{
}

bool UintValidator::validate(const QString& text)
{
    bool ok = false;
    const uint number = text.toUInt(&ok, 10);
    return ok && number >= minimum && number <= maximum;
}

QString UintValidator::errorMessage() const
{
    return messageWithBounds(QString::number(minimum), QString::number(maximum));
}
