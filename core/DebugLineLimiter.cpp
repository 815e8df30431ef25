/*
 * Counts lines per kind in a hash of shares and decides for each one whether it is written. The
 * public calls take the mutex first; endPassedPeriods expects it held and drops the shares whose
 * second is over, so a kind's next line starts a new share. nextPeriodEnd is never later than the
 * earliest end among the shares, which lets a call before it return without walking the hash.
 */
#include "core/DebugLineLimiter.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPair>

#include <algorithm>
#include <limits>

namespace {
const qint64 periodMs = 1000;

qint64 steadyClock()
{
    // Started once, by the first call; the times count from there.
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}
}

const QString DebugLineLimiter::untrackedKind = QStringLiteral("(lines of untracked kinds)");

DebugLineLimiter::DebugLineLimiter(Clock clock, int trackedKinds)
    : clock(clock ? clock : &steadyClock)
    , kindsTracked(trackedKinds)
{
}

void DebugLineLimiter::setClock(Clock newClock)
{
    QMutexLocker lock(&mutex);
    clock = newClock ? newClock : &steadyClock;
    // Start times read from the old clock cannot be compared with the new one's.
    shares.clear();
    nextPeriodEnd = 0;
}

QString DebugLineLimiter::kindOf(const QString& line)
{
    QString kind;
    kind.reserve(line.size());
    bool inNumber = false;
    // A run gives one "#", however long: "port 80, id 1234" becomes "port #, id #".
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

void DebugLineLimiter::endPassedSeconds(QVector<Suppressed>* passed)
{
    QMutexLocker lock(&mutex);
    endPassedPeriods(clock(), passed);
}

bool DebugLineLimiter::admit(QtMsgType type, const QString& kind, const QString& label, QVector<Suppressed>* passed)
{
    QMutexLocker lock(&mutex);
    const qint64 time = clock();
    endPassedPeriods(time, passed);
    auto it = shares.find(kind);
    if (it == shares.end()) {
        // The table holds the untracked kind beside kindsTracked others.
        const bool tracked = shares.size() < kindsTracked + (shares.contains(untrackedKind) ? 1 : 0);
        // With a limit of 64 and 64 kinds held, the 65th goes to untrackedKind; that makes 65
        // shares, and 65 < 64 + 1 fails for the next new kind too.
        const QString& key = tracked ? kind : untrackedKind;
        it = shares.find(key);
        if (it == shares.end()) {
            it = shares.insert(key, Share{type, tracked ? label : untrackedKind, time, 0, 0, kindsSeen++});
            nextPeriodEnd = qMin(nextPeriodEnd, time + periodMs);
        }
    }
    if (it->written < linesPerSecond) {
        ++it->written;
        return true;
    }
    // Stops at the largest int instead of overflowing.
    if (it->suppressed < std::numeric_limits<int>::max())
        ++it->suppressed;
    return false;
}

// Hands over the count of every kind whose second has passed, in the order the kinds came, and forgets them.
void DebugLineLimiter::endPassedPeriods(qint64 time, QVector<Suppressed>* passed)
{
    if (time < nextPeriodEnd)
        return;
    // Stays at the maximum when no share is left; the next insertion lowers it.
    nextPeriodEnd = std::numeric_limits<qint64>::max();
    QVector<QPair<quint64, Suppressed>> counts;
    for (auto it = shares.begin(); it != shares.end();) {
        const qint64 periodEnd = it->periodStart + periodMs;
        if (time < periodEnd) {
            nextPeriodEnd = qMin(nextPeriodEnd, periodEnd);
            ++it;
            continue;
        }
        if (it->suppressed > 0)
            counts.append({it->order, Suppressed{it->type, it->label, it->suppressed}});
        it = shares.erase(it);
    }
    // QHash iterates in no defined order, so the order numbers restore the order of arrival.
    std::sort(counts.begin(), counts.end(),
              [](const QPair<quint64, Suppressed>& a, const QPair<quint64, Suppressed>& b) { return a.first < b.first; });
    // Without a list the shares have still been ended, and their counts are dropped.
    if (!passed)
        return;
    for (const auto& count : qAsConst(counts))
        passed->append(count.second);
}
