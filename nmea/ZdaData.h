#ifndef ZDADATA_H
#define ZDADATA_H

#include <QDateTime>
#include <QObject>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"

// The values of the last received ZDA sentence; each lapses 60 s after its last renewal.
class ZdaData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* Utc MEMBER Utc)
    Q_PROPERTY(ValidatedIntProperty* Day MEMBER Day)
    Q_PROPERTY(ValidatedIntProperty* Month MEMBER Month)
    Q_PROPERTY(ValidatedIntProperty* Year MEMBER Year)
    Q_PROPERTY(ValidatedIntProperty* LocalHoursOffset MEMBER LocalHoursOffset)
    Q_PROPERTY(ValidatedIntProperty* LocalMinutesOffset MEMBER LocalMinutesOffset)
    Q_CLASSINFO("Utc", "type=float validityLimit=60")
    Q_CLASSINFO("Day", "type=int validityLimit=60")
    Q_CLASSINFO("Month", "type=int validityLimit=60")
    Q_CLASSINFO("Year", "type=int validityLimit=60")
    Q_CLASSINFO("LocalHoursOffset", "type=int validityLimit=60")
    Q_CLASSINFO("LocalMinutesOffset", "type=int validityLimit=60")
public:
    explicit ZdaData(QObject* parent);

    // Utc (hhmmss.ss, the fraction dropped), Day, Month and Year as a UTC date-time, whatever their validity.
    QDateTime getUtcDateTime() const;
    // The UTC date-time at the zone's fixed offset; invalid when the zone is no valid time zone.
    QDateTime getLocalDateTime() const;
    // Seconds to add to UTC for local time: the zone is what must be added to local time to get UTC.
    int getLocalOffsetSeconds() const;
    bool areAllPropertiesValid() const;

    ValidatedFloatProperty* Utc = nullptr;
    ValidatedIntProperty* Day = nullptr;
    ValidatedIntProperty* Month = nullptr;
    ValidatedIntProperty* Year = nullptr;
    ValidatedIntProperty* LocalHoursOffset = nullptr;
    ValidatedIntProperty* LocalMinutesOffset = nullptr;

signals:
    void signalDateTimeUpdated();
};

#endif // ZDADATA_H
