#include "nmea/ZdaData.h"

#include <QTimeZone>

#include "nmea/NmeaMessage.h"

ZdaData::ZdaData(QObject* parent)
    : QObject(parent)
{
    NmeaMessage::initializeProperties(this);
}

QDateTime ZdaData::getUtcDateTime() const
{
    const qint64 time = qint64(Utc->value());
    const QTime timeOfDay(int(time / 10000), int((time % 10000) / 100), int(time % 100));
    return QDateTime(QDate(Year->value(), Month->value(), Day->value()), timeOfDay, Qt::UTC);
}

int ZdaData::getLocalOffsetSeconds() const
{
    const int hours = LocalHoursOffset->value();
    const int minutes = LocalMinutesOffset->value();
    return hours >= 0 ? -(hours * 3600) - minutes * 60 : -(hours * 3600) + minutes * 60;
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
