/*
 * Wraps a child QTimer and forwards its timeout as the base class signal.
 */
#include "alerts/engine/QtAlertTimer.h"

#include <QTimer>

QtAlertTimer::QtAlertTimer(bool single_shot, QObject* parent)
    : AlertTimer(parent)
    , timer(new QTimer(this))
{
    timer->setSingleShot(single_shot);
    connect(timer, &QTimer::timeout, this, &AlertTimer::timeout);
}

void QtAlertTimer::start(int interval_ms)
{
    // Starting a running timer restarts it with the new interval.
    timer->start(interval_ms);
}

void QtAlertTimer::stop()
{
    timer->stop();
}

bool QtAlertTimer::isActive() const
{
    return timer->isActive();
}
