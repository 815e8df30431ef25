/*
 * Runs the pulse as a toggle: both timers end in pingTimerTimeout, which flips the state and, on
 * switching on, starts the timer that switches it off. A request made while the pulse is off
 * restarts the lead time.
 */
#include "echogram/transceiver/ES_pingPulseGenerator.h"

#include <QTimer>

ES_pingPulseGenerator::ES_pingPulseGenerator(QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
    , followingPulse(new QTimer(this))
{
    timer->setObjectName(QStringLiteral("pulseTimer"));
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &ES_pingPulseGenerator::pingTimerTimeout);
    followingPulse->setObjectName(QStringLiteral("followingPulseTimer"));
    followingPulse->setSingleShot(true);
    connect(followingPulse, &QTimer::timeout, this, &ES_pingPulseGenerator::pingTimerTimeout);
}

void ES_pingPulseGenerator::pingRequestSent(int pingLength)
{
    const int ms = pingLength / 1000;
    if (!state) {
        pulseLength = ms;
        timer->start(leadTime);
        return;
    }
    const int remaining = timer->remainingTime();
    if (remaining <= leadTime + 19) {
        pulseLength = ms;
        followingPulse->start(leadTime);
    } else if (remaining < leadTime + ms + tailTime) {
        // Too little time is left for the new ping, so the pulse is prolonged without a gap: with
        // 80 ms left, a 100 ms ping restarts the timer at 140 ms.
        pulseLength = ms;
        timer->start(ms + leadTime + tailTime);
    }
}

void ES_pingPulseGenerator::pingTimerTimeout()
{
    if (state) {
        state = false;
    } else {
        state = true;
        timer->start(tailTime + pulseLength);
    }
    emit pingPulseStateChanged(state);
}
