/*
 * Counts ticks since the last good event and raises the alert once per outage, when the count
 * reaches the limit. The ticks come from the shared timer or from evaluateCondition(false), and
 * countsSharedTicks makes sure that just one of them feeds tick().
 */
#include "alerts/engine/TimeoutConditionEvaluator.h"

#include "alerts/engine/AlertTimeSource.h"
#include "alerts/engine/AlertTimer.h"

TimeoutConditionEvaluator::TimeoutConditionEvaluator(const QString& alertName, const QString& source,
                                                     QObject* parent)
    : AlertConditionEvaluator(alertName, source, true, parent)
{
    connect(AlertTimeSource::current()->sharedTick(), &AlertTimer::timeout, this,
            &TimeoutConditionEvaluator::staticTimerTimeuot);
}

void TimeoutConditionEvaluator::evaluateCondition(bool normal_state)
{
    if (!normal_state) {
        if (!countsSharedTicks)
            tick();
        return;
    }
    if (!conditionNormal) {
        conditionNormal = true;
        // A suppressed clear is not sent, yet the state is normal again and the next timeout can
        // raise anew.
        if (!clearSuppressed)
            emit clearAlert(source);
    }
    tickCount = 0;
}

void TimeoutConditionEvaluator::setEnableInternalWarning(bool enable)
{
    enableInternalWarning = enable;
}

void TimeoutConditionEvaluator::setTimeoutCountLimit(int limit)
{
    timeoutCountLimit = limit;
}

void TimeoutConditionEvaluator::setTimeoutWarningLimit(int limit)
{
    timeoutWarningLimit = limit;
}

void TimeoutConditionEvaluator::staticTimerTimeuot()
{
    if (countsSharedTicks)
        tick();
}

void TimeoutConditionEvaluator::tick()
{
    ++tickCount;
    if (!conditionNormal)
        return;
    // With the defaults, tick 5 warns if enabled and tick 10 raises. Equal limits of 5 raise at
    // tick 6.
    if (tickCount == timeoutWarningLimit) {
        if (enableInternalWarning)
            emit timeoutInternalWarning(source);
    } else if (tickCount >= timeoutCountLimit) {
        conditionNormal = false;
        emit raiseAlert(source);
    }
}
