#ifndef BASICHISTORYPOINT_H
#define BASICHISTORYPOINT_H

#include <QDataStream>
#include <QDateTime>
#include <QList>
#include <QMetaType>

#include "logging/HistoryDepths.h"
#include "logging/HistoryMarkRecord.h"
#include "logging/HistoryPosition.h"
#include "logging/HistorySpeeds.h"
#include "logging/SignalProperties.h"

// One sample of a channel's depth history: its time (UTC for the points the system builds), the time at
// which the history graph places its mark label, the depths, mark, position and speeds of that moment and
// the channel's signal properties.
// File form (113 + 2n bytes for a mark text of n UTF-16 units):
//   time as UTC (13) | utcOffsetSeconds i32 | gapTenSeconds i32 | depths 4 x f64 | mark text QString
//   | position 4 x f64 | speeds 3 x f64
// drawingTime, signalProperties and isMark are not written; reading sets isMark to (text not empty).
class BasicHistoryPoint
{
public:
    explicit BasicHistoryPoint(const QDateTime& time = QDateTime(), int gapTenSeconds = 0,
                               const HistoryDepths& depths = HistoryDepths(),
                               const HistoryMarkRecord& mark = HistoryMarkRecord(),
                               const HistoryPosition& position = HistoryPosition(),
                               const HistorySpeeds& speeds = HistorySpeeds(),
                               const SignalProperties& signalProperties = SignalProperties());

    QDateTime time;
    QDateTime drawingTime;
    qint32 utcOffsetSeconds = 0;
    qint32 gapTenSeconds = 0;
    HistoryDepths depths;
    HistoryMarkRecord mark;
    HistoryPosition position;
    HistorySpeeds speeds;
    SignalProperties signalProperties;
};

QDataStream& operator<<(QDataStream& stream, const BasicHistoryPoint& point);
QDataStream& operator>>(QDataStream& stream, BasicHistoryPoint& point);

// Reads a count, then at most that many points, one by one. A point that the stream cannot complete is
// dropped and ends the list, as does the end of the stream; nothing is reserved by the stored count.
QDataStream& operator>>(QDataStream& stream, QList<BasicHistoryPoint>& points);

Q_DECLARE_METATYPE(BasicHistoryPoint)

#endif // BASICHISTORYPOINT_H
