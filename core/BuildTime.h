#ifndef BUILDTIME_H
#define BUILDTIME_H

#include <QString>

// When the program was built, as compact text. The compiler gives the date as "Dec  9 2020" and the time
// as "18:59:49"; those give "201209185949" and "201209". Texts in another form give "".
QString buildDateTimeString();
QString buildDateString();
QString buildDateTimeString(const QString& date, const QString& time);
QString buildDateString(const QString& date);

#endif // BUILDTIME_H
