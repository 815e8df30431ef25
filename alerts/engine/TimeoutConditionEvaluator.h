#ifndef TIMEOUTCONDITIONEVALUATOR_H
#define TIMEOUTCONDITIONEVALUATOR_H

#include "alerts/engine/AlertConditionEvaluator.h"

// Raises the alert when an awaited event has not come for timeoutCountLimit ticks. The ticks are the
// shared 1000 ms tick when countsSharedTicks is set (a watchdog), otherwise the bad events themselves.
// At timeoutWarningLimit ticks an internal warning can be emitted; that tick does not check the limit.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class TimeoutConditionEvaluator : public AlertConditionEvaluator
{
    Q_OBJECT
public:
    TimeoutConditionEvaluator(const QString& alertName, const QString& source, QObject* parent = nullptr);

    int getTickCount() const { return tickCount; }
    int getTimeoutCountLimit() const { return timeoutCountLimit; }
    int getTimeoutWarningLimit() const { return timeoutWarningLimit; }
    bool getEnableInternalWarning() const { return enableInternalWarning; }
    bool getCountsSharedTicks() const { return countsSharedTicks; }
    void setCountsSharedTicks(bool counts) { countsSharedTicks = counts; }

signals:
    void timeoutInternalWarning(QString source);

public slots:
    // true: the awaited event came (the count starts again); false: a bad event, counted as a tick when
    // shared ticks are not counted.
    void evaluateCondition(bool normal_state);
    void setEnableInternalWarning(bool enableInternalWarning);
    void setTimeoutCountLimit(int timeoutCountLimit);
    void setTimeoutWarningLimit(int timeoutWarningLimit);

private slots:
    void staticTimerTimeuot();

private:
    void tick();

    int tickCount = 0;
    int timeoutCountLimit = 10;
    int timeoutWarningLimit = 5;
    bool enableInternalWarning = false;
    bool countsSharedTicks = false;
};

#endif // TIMEOUTCONDITIONEVALUATOR_H
