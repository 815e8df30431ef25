/*
 * Parses text as a base-10 int and accepts it only when parsing succeeds and the number lies
 * within both bounds.
 */
#include "data/IntValidator.h"

IntValidator::IntValidator(int minimum, int maximum, const QString& message)
    : Validator(message)
    , minimum(minimum)
    , maximum(maximum)
{
}

bool IntValidator::validate(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok && number >= minimum && number <= maximum;
}

QString IntValidator::errorMessage() const
{
    return messageWithBounds(QString::number(minimum), QString::number(maximum));
}
