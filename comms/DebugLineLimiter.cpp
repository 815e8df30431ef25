/*
 * Thins out repeated debug lines by counting them per kind within one-second periods. A write
 * reduces the line to its kind, closes the periods that have ended, and then counts the line and
 * decides whether it appears. No timer runs, so a count of suppressed lines comes out with the
 * next write of whatever kind. One mutex guards the table, the clock reading and the output.
 */
#include "comms/DebugLineLimiter.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPair>
#include <QVector>

#include <algorithm>
#include <limits>

namespace {
const qint64 periodMs = 1000;
const QString untrackedKind = QStringLiteral("(lines of untracked kinds)");

qint64 steadyClock()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}
}

DebugLineLimiter& DebugLineLimiter::shared()
{
    static DebugLineLimiter limiter;
    return limiter;
}

DebugLineLimiter::DebugLineLimiter(Clock clock)
    : clock(clock ? clock : &steadyClock)
{
}

QString DebugLineLimiter::kindOf(const QString& line)
{
    // A run of digits gives one "#", so "port 10110 len 82" and "port 4 len 7" share the kind
    // "port # len #", while "1.5" becomes "#.#".
    QString kind;
    kind.reserve(line.size());
    bool inNumber = false;
    for (const QChar c : line) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit)
            kind.append(c);
        else if (!inNumber)
            kind.append(QLatin1Char('#'));
        inNumber = digit;
    }
    return kind;
}

void DebugLineLimiter::write(const QString& line)
{
    const QString kind = kindOf(line);
    QMutexLocker lock(&mutex);
    const qint64 time = clock();
    endPassedPeriods(time);
    if (take(kind, time))
        qDebug().noquote() << line;
}

// Writes the count of every kind whose second has passed, in the order the kinds came, and forgets them.
void DebugLineLimiter::endPassedPeriods(qint64 time)
{
    // The earliest end of a period lets most calls skip the scan. It starts at 0, so the first
    // write passes and sets it to the maximum, which the qMin in take() relies on.
    if (time < nextPeriodEnd)
        return;
    nextPeriodEnd = std::numeric_limits<qint64>::max();
    QVector<QPair<quint64, QString>> counts;
    for (auto it = shares.begin(); it != shares.end();) {
        const qint64 periodEnd = it->periodStart + periodMs;
        if (time < periodEnd) {
            nextPeriodEnd = qMin(nextPeriodEnd, periodEnd);
            ++it;
            continue;
        }
        if (it->suppressed > 0)
            counts.append({it->order, QString::number(it->suppressed)
                                          + QStringLiteral(" more lines like this suppressed: ") + it.key()});
        it = shares.erase(it);
    }
    // QHash iterates in arbitrary order; the unique order number restores the order of arrival.
    std::sort(counts.begin(), counts.end());
    for (const auto& count : qAsConst(counts))
        qDebug().noquote() << count.second;
}

// Whether a line of the kind is written now; counts it either way.
bool DebugLineLimiter::take(const QString& kind, qint64 time)
{
    auto it = shares.find(kind);
    if (it == shares.end()) {
        // The table holds the untracked kind beside trackedKinds others.
        const bool tracked = shares.size() < trackedKinds + (shares.contains(untrackedKind) ? 1 : 0);
        const QString& key = tracked ? kind : untrackedKind;
        it = shares.find(key);
        if (it == shares.end()) {
            it = shares.insert(key, Share{time, 0, 0, kindsSeen++});
            nextPeriodEnd = qMin(nextPeriodEnd, time + periodMs);
        }
    }
    if (it->written < linesPerSecond) {
        ++it->written;
        return true;
    }
    // Of 25 lines in one period, 10 are written and 15 end up here.
    if (it->suppressed < std::numeric_limits<int>::max())
        ++it->suppressed;
    return false;
}
