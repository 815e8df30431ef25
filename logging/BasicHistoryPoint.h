#ifndef BASICHISTORYPOINT_H
#define BASICHISTORYPOINT_H

#include <QDateTime>

#include "logging/HistoryMarkRecord.h"

// One sample of a channel's depth history: its time (UTC for the points the system builds), the time at
// which the history graph places its mark label, and its mark.
class BasicHistoryPoint
{
public:
    explicit BasicHistoryPoint(const QDateTime& time = QDateTime(), int gapTenSeconds = 0,
                               const HistoryMarkRecord& mark = HistoryMarkRecord());

    QDateTime time;
    QDateTime drawingTime;
    qint32 utcOffsetSeconds = 0;
    qint32 gapTenSeconds = 0;
    HistoryMarkRecord mark;
};

#endif // BASICHISTORYPOINT_H
