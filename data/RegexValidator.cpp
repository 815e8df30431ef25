/*
 * Builds a fresh QRegExp from the stored pattern at each check, so no match state carries over
 * between calls.
 */
#include "data/RegexValidator.h"

#include <QRegExp>

RegexValidator::RegexValidator(const QString& pattern, const QString& message)
    : Validator(message)
    , pattern(pattern)
{
}

bool RegexValidator::validate(const QString& text)
{
    QRegExp expression(pattern, Qt::CaseSensitive, QRegExp::RegExp);
    return expression.isValid() && expression.exactMatch(text);
}
