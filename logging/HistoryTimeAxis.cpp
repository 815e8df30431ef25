/*
 * Turns a graph size and a window of hours into tick positions, label texts and label boxes. One
 * loop serves both modes: it works out how many hours a tick lies from the right edge, and the
 * pixel position and hour number follow from that.
 */
#include "logging/HistoryTimeAxis.h"

namespace {

QString hourLabel(int hour, int shownHours, const char* minutes)
{
    QString text = QString::number(hour);
    if (shownHours < 12)
        text += QLatin1String(minutes);
    return text;
}

QRect labelBox(int x, int height, double scale, int leftOffset)
{
    return QRect(int(x - leftOffset * scale), int(height - 25 * scale), int(70 * scale), int(20 * scale));
}

} // namespace

QList<HistoryAxisTick> historyTimeAxis(int width, int height, double scale, HistoryAxisMode mode,
                                       const QTime& reference, int shownHours, int hoursBack)
{
    QList<HistoryAxisTick> ticks;
    if (shownHours < 1)
        return ticks;
    const bool clock = mode == HistoryAxisMode::Clock && reference.isValid();
    // T: the time of day at the right edge.
    int hour;
    int minute;
    if (clock) {
        // QTime wraps at midnight: 01:20 with three hours back gives 22:20.
        const QTime right = reference.addSecs(-hoursBack * 3600);
        hour = right.hour();
        minute = right.minute();
    } else {
        // The remainder keeps its sign in C++, so a day is added and reduced again: -1 gives 23.
        hour = ((hoursBack % 24) + 24) % 24;
        minute = 0;
    }
    const double fraction = minute / 60.0;
    // Keeps the loop to at most 24 ticks: 24 hours step by 1, 25 to 48 by 2.
    const int step = (shownHours - 1) / 24 + 1;
    for (int k = 0; k < shownHours; k += step) {
        // n: whole hours between the hour at the right edge and the tick; p: the tick's distance from the
        // right edge in hours.
        const int n = clock ? k : shownHours - 1 - k;
        const double p = n + fraction;
        HistoryAxisTick tick;
        // Clock mode at 14:20 with 12 hours over 1200 pixels: the first tick has p = 0.333 and
        // lands at x = 1166.
        tick.x = int(width - p * width / shownHours);
        int number = clock ? hour - n : hour + n;
        if (number < 0)
            number += 24;
        tick.label = hourLabel(number, shownHours, ":00");
        int left = 35;
        if (k == shownHours - 1)
            left = shownHours <= 10 ? 50 : 40;
        tick.labelBox = labelBox(tick.x, height, scale, left);
        ticks << tick;
    }
    if (shownHours == 1) {
        HistoryAxisTick half;
        if (!clock) {
            half.x = ticks.first().x / 2;
            half.label = QString::number(hour) + QLatin1String(":30");
        } else {
            // Picks the latest half hour not after the right edge: 14:20 gives 13:30 at 0.83 of
            // the width, 14:45 gives 14:30 at 0.25.
            const bool pastHalf = minute >= 30;
            const double d = pastHalf ? fraction - 0.5 : fraction + 0.5;
            const int halfHour = pastHalf ? hour : (hour == 0 ? 23 : hour - 1);
            half.x = int(width - d * width);
            half.label = QString::number(halfHour) + QLatin1String(":30");
        }
        half.labelBox = labelBox(half.x, height, scale, 35);
        ticks << half;
    }
    return ticks;
}
