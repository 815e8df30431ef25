/*
 * Turns the compiler's date and time texts into digits that sort by time within a century.
 */
#include "core/BuildTime.h"

#include <QDateTime>
#include <QLocale>

QString buildDateTimeString()
{
    return buildDateTimeString(QStringLiteral(__DATE__), QStringLiteral(__TIME__));
}

QString buildDateString()
{
    return buildDateString(QStringLiteral(__DATE__));
}

QString buildDateTimeString(const QString& date, const QString& time)
{
    // Simplifying reduces the padded day to one blank, giving "Dec 9 202018:59:49", which the
    // unseparated "yyyyhh" matches.
    const QDateTime built = QLocale::c().toDateTime((date + time).simplified(), QStringLiteral("MMM d yyyyhh:mm:ss"));
    return built.toString(QStringLiteral("yyMMddHHmmss"));
}

QString buildDateString(const QString& date)
{
    const QDate built = QLocale::c().toDate(date.simplified(), QStringLiteral("MMM d yyyy"));
    return built.toString(QStringLiteral("yyMMdd"));
}
