#include "logging/BasicHistoryPoint.h"

BasicHistoryPoint::BasicHistoryPoint(const QDateTime& time, int gapTenSeconds, const HistoryMarkRecord& mark)
    : time(time)
    , utcOffsetSeconds(time.isValid() ? time.offsetFromUtc() : 0)
    , gapTenSeconds(gapTenSeconds)
    , mark(mark)
{
}
