#ifndef MANUALALERTCLOCK_H
#define MANUALALERTCLOCK_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include "alerts/engine/AlertTimeSource.h"
#include "alerts/engine/AlertTimer.h"

class ManualAlertClock;

// A timer of the manual clock: due at a point of the clock's time, fired only by ManualAlertClock::advance.
class ManualAlertTimer : public AlertTimer
{
    Q_OBJECT
public:
    ManualAlertTimer(ManualAlertClock* clock, bool singleShot, QObject* parent);

    void start(int interval_ms) override;
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    bool singleShot;
    bool active = false;
    int interval = 0;
    qint64 due = 0;
    quint64 startOrder = 0;

private:
    QPointer<ManualAlertClock> clock;
};

// Installed as the alert engine's time source while it lives. advance(ms) moves the time on and fires
// every timer that falls due on the way, in time order; timers due at the same moment fire in the order
// they were started. Nothing happens between calls.
class ManualAlertClock : public QObject, public AlertTimeSource
{
    Q_OBJECT
public:
    ManualAlertClock() { AlertTimeSource::install(this); }
    ~ManualAlertClock() override { AlertTimeSource::install(nullptr); }

    AlertTimer* createTimer(bool single_shot, QObject* parent) override
    {
        auto* timer = new ManualAlertTimer(this, single_shot, parent);
        timers.append(timer);
        return timer;
    }

    void advance(qint64 ms)
    {
        const qint64 target = now + ms;
        for (;;) {
            ManualAlertTimer* next = nullptr;
            timers.removeAll(nullptr);
            for (const QPointer<ManualAlertTimer>& timer : qAsConst(timers)) {
                if (!timer->active || timer->due > target)
                    continue;
                if (!next || timer->due < next->due || (timer->due == next->due && timer->startOrder < next->startOrder))
                    next = timer;
            }
            if (!next)
                break;
            now = next->due;
            if (next->singleShot)
                next->active = false;
            else
                restart(next, next->interval);
            emit next->timeout();
        }
        now = target;
    }

    qint64 elapsed() const { return now; }

    void restart(ManualAlertTimer* timer, int interval)
    {
        timer->interval = interval;
        timer->active = timer->singleShot || interval > 0;
        timer->due = now + interval;
        timer->startOrder = nextStartOrder++;
    }

private:
    QList<QPointer<ManualAlertTimer>> timers;
    qint64 now = 0;
    quint64 nextStartOrder = 0;
};

inline ManualAlertTimer::ManualAlertTimer(ManualAlertClock* clock, bool singleShot, QObject* parent)
    : AlertTimer(parent)
    , singleShot(singleShot)
    , clock(clock)
{
}

inline void ManualAlertTimer::start(int interval_ms)
{
    if (clock)
        clock->restart(this, interval_ms);
}

#endif // MANUALALERTCLOCK_H
