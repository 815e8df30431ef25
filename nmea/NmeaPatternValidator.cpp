/*
 * Checks field text by a set lookup when the pattern admits just one ASCII letter or digit.
 * oneCharacterSet() decides this once, at construction.
 */
#include "nmea/NmeaPatternValidator.h"

namespace {
bool isLiteral(QChar c)
{
    return c.isLetterOrNumber() && c.unicode() < 0x80;
}
}

NmeaPatternValidator::NmeaPatternValidator(const QString& pattern, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent)
    , characters(oneCharacterSet(pattern))
{
}

QValidator::State NmeaPatternValidator::validate(QString& input, int& position) const
{
    if (characters.isEmpty())
        return QRegularExpressionValidator::validate(input, position);
    // Intermediate, not Invalid, so that an editor can be emptied before the character is typed.
    if (input.isEmpty())
        return Intermediate;
    return input.size() == 1 && characters.contains(input.at(0)) ? Acceptable : Invalid;
}

QString NmeaPatternValidator::oneCharacterSet(const QString& pattern)
{
    QString set = pattern;
    if (set.endsWith(QLatin1String("{1,1}")))
        set.chop(5);
    else if (set.endsWith(QLatin1String("{1}")))
        set.chop(3);
    // "[NS]{1,1}" has become "[NS]" here and leaves "NS".
    if (set.size() >= 3 && set.startsWith(QLatin1Char('[')) && set.endsWith(QLatin1Char(']')))
        set = set.mid(1, set.size() - 2);
    else if (set.size() != 1)
        return QString();
    // "[A-Z]" fails on its hyphen and is left to the regular expression.
    for (const QChar c : qAsConst(set)) {
        if (!isLiteral(c))
            return QString();
    }
    return set;
}
