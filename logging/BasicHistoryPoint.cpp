/*
 * Writes and reads history points as a plain sequence of fields without tags, so operator<< and
 * operator>> must keep the same order and types. The number groups pass through writeGroup and
 * readGroup, which take their length from the group's size(). The list reader builds on the point
 * reader and checks the stream status around each point.
 */
#include "logging/BasicHistoryPoint.h"

namespace {

template <typename Group>
void writeGroup(QDataStream& stream, const Group& group)
{
    for (int i = 0; i < Group::size(); ++i)
        stream << group[i];
}

template <typename Group>
void readGroup(QDataStream& stream, Group& group)
{
    for (int i = 0; i < Group::size(); ++i)
        stream >> group[i];
}

} // namespace

BasicHistoryPoint::BasicHistoryPoint(const QDateTime& time, int gapTenSeconds, const HistoryDepths& depths,
                                     const HistoryMarkRecord& mark, const HistoryPosition& position,
                                     const HistorySpeeds& speeds, const SignalProperties& signalProperties)
    : time(time)
    , utcOffsetSeconds(time.isValid() ? time.offsetFromUtc() : 0)
    , gapTenSeconds(gapTenSeconds)
    , depths(depths)
    , mark(mark)
    , position(position)
    , speeds(speeds)
    , signalProperties(signalProperties)
{
}

QDataStream& operator<<(QDataStream& stream, const BasicHistoryPoint& point)
{
    // The instant and its offset go out separately: 14:00 at two hours ahead of UTC is written as
    // 12:00 UTC and 7200.
    stream << point.time.toTimeSpec(Qt::UTC) << point.utcOffsetSeconds << point.gapTenSeconds;
    writeGroup(stream, point.depths);
    stream << point.mark.text;
    writeGroup(stream, point.position);
    writeGroup(stream, point.speeds);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, BasicHistoryPoint& point)
{
    // A fresh point is filled, so drawingTime and signalProperties, which the stream does not
    // hold, end up as defaults instead of the target's old values.
    BasicHistoryPoint read;
    stream >> read.time >> read.utcOffsetSeconds >> read.gapTenSeconds;
    readGroup(stream, read.depths);
    stream >> read.mark.text;
    readGroup(stream, read.position);
    readGroup(stream, read.speeds);
    read.mark.isMark = !read.mark.text.isEmpty();
    point = read;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, QList<BasicHistoryPoint>& points)
{
    points.clear();
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        BasicHistoryPoint point;
        stream >> point;
        // A point cut off by the end of the data would carry a null time and zero depths that look real.
        if (stream.status() != QDataStream::Ok)
            break;
        points.append(point);
        // With a count of 5 but only three whole points, the loop ends here and the status stays
        // Ok.
        if (stream.atEnd())
            break;
    }
    return stream;
}
