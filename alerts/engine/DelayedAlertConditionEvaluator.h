#ifndef DELAYEDALERTCONDITIONEVALUATOR_H
#define DELAYEDALERTCONDITIONEVALUATOR_H

#include "alerts/engine/AlertConditionEvaluator.h"

// An evaluator whose condition changes only when more than delayCount consecutive samples point to the
// change; a sample that does not resets the count.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class DelayedAlertConditionEvaluator : public AlertConditionEvaluator
{
    Q_OBJECT
public:
    using AlertConditionEvaluator::AlertConditionEvaluator;

    int getDelayCount() const { return delayCount; }
    void setDelayCount(int count) { delayCount = count; }
    void resetDelayCounter() { delayCounter = 0; }

protected:
    // Counts one sample that points to a change; true when the change takes effect (the count then
    // starts again).
    bool delayedChangeDue();

    int delayCounter = 0;
    int delayCount = 0;
};

#endif // DELAYEDALERTCONDITIONEVALUATOR_H
