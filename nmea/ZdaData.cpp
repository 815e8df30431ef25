#include "nmea/ZdaData.h"

#include <climits>

#include <QTimeZone>

#include "nmea/NmeaMessage.h"

ZdaData::ZdaData(QObject* parent)
    : QObject(parent)
{
    NmeaMessage::initializeProperties(this);
}

QDateTime ZdaData::getUtcDateTime() const
{
    // A received time beyond a day is no time of day (and beyond a 64-bit integer no integer at all).
    const double utc = Utc->value();
    if (!(utc >= 0.0 && utc < 240000.0))
        return QDateTime();
    const qint64 time = qint64(utc);
    const QTime timeOfDay(int(time / 10000), int((time % 10000) / 100), int(time % 100));
    return QDateTime(QDate(Year->value(), Month->value(), Day->value()), timeOfDay, Qt::UTC);
}

int ZdaData::getLocalOffsetSeconds() const
{
    const qint64 hours = LocalHoursOffset->value();
    const qint64 minutes = LocalMinutesOffset->value();
    const qint64 offset = hours >= 0 ? -(hours * 3600) - minutes * 60 : -(hours * 3600) + minutes * 60;
    // Received fields far beyond any zone give an offset held within an int, which no zone takes.
    return int(qBound<qint64>(INT_MIN, offset, INT_MAX));
}

QDateTime ZdaData::getLocalDateTime() const
{
    const QTimeZone zone(getLocalOffsetSeconds());
    if (!zone.isValid())
        return QDateTime();
    return getUtcDateTime().toTimeZone(zone);
}

bool ZdaData::areAllPropertiesValid() const
{
    return Utc->isValid() && Day->isValid() && Month->isValid() && Year->isValid() && LocalHoursOffset->isValid()
           && LocalMinutesOffset->isValid();
}
