/*
 * Runs the action on the first request and starts a single-shot timer. Requests that come while it
 * runs only set one flag, and the timer's end turns that flag into one more run and a new
 * interval.
 */
#include "core/PacedAction.h"

#include <QTimer>

PacedAction::PacedAction(std::function<void()> action, int intervalMs, const QString& timerName, QObject* parent)
    : QObject(parent)
    , action(std::move(action))
    , timer(new QTimer(this))
{
    timer->setObjectName(timerName);
    timer->setSingleShot(true);
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, &PacedAction::intervalEnded);
}

void PacedAction::request()
{
    if (timer->isActive())
        heldBack = true;
    else
        perform();
}

bool PacedAction::isPacing() const
{
    return timer->isActive();
}

bool PacedAction::flush()
{
    // The held action is called directly, not through perform(), so no new interval starts here.
    timer->stop();
    const bool held = heldBack;
    heldBack = false;
    if (held)
        action();
    return held;
}

int PacedAction::intervalMs() const
{
    return timer->interval();
}

void PacedAction::setIntervalMs(int milliseconds)
{
    timer->setInterval(milliseconds);
}

void PacedAction::intervalEnded()
{
    if (heldBack)
        perform();
}

void PacedAction::perform()
{
    heldBack = false;
    // Started before the action, so a request made from within the action is held back instead of
    // recursing.
    timer->start();
    action();
}
