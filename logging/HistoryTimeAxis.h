#ifndef HISTORYTIMEAXIS_H
#define HISTORYTIMEAXIS_H

#include <QList>
#include <QRect>
#include <QString>
#include <QTime>

// The time axis along the bottom edge of the history graph. Relative mode counts hours before the newest
// data point ("23" ... "0"); clock mode shows the hour of day, with the right edge at the reference time
// of day minus hoursBack hours. With fewer than 12 hours shown the labels end in ":00"; the one-hour view
// adds a half-hour tick ("h:30").
enum class HistoryAxisMode
{
    Relative,
    Clock
};

struct HistoryAxisTick
{
    int x = 0;
    QString label;
    QRect labelBox;
};

// width and height of the graph in pixels, scale the display scale factor. Ticks in drawing order: the
// hour ticks from the left, then the half-hour tick of the one-hour view.
QList<HistoryAxisTick> historyTimeAxis(int width, int height, double scale, HistoryAxisMode mode,
                                       const QTime& reference, int shownHours, int hoursBack);

#endif // HISTORYTIMEAXIS_H
