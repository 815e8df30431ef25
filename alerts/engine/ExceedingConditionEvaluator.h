#ifndef EXCEEDINGCONDITIONEVALUATOR_H
#define EXCEEDINGCONDITIONEVALUATOR_H

#include "alerts/engine/DelayedAlertConditionEvaluator.h"

// A value beyond a limit (above it when upward, below it otherwise) is abnormal; it is normal again once
// it is back by more than the hysteresis. Without connections the changes are told by reportState.
// With zeroLimitDeactivates a limit of 0 switches the alert off.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class ExceedingConditionEvaluator : public DelayedAlertConditionEvaluator
{
    Q_OBJECT
public:
    ExceedingConditionEvaluator(const QString& alertName, const QString& source, bool upward, bool connected,
                                QObject* parent = nullptr);

    float getConditionLimit() const { return conditionLimit; }
    float getConditionHysteresis() const { return conditionHysteresis; }
    bool isUpward() const { return upward; }
    bool getZeroLimitDeactivates() const { return zeroLimitDeactivates; }
    void setZeroLimitDeactivates(bool deactivates) { zeroLimitDeactivates = deactivates; }

public slots:
    void evaluateCondition(float new_value);
    void setConditionLimit(float conditionLimit);
    void setConditionHysteresis(float conditionHysteresis);

private:
    void changeCondition(bool normal);

    float conditionLimit = 0.0f;
    float conditionHysteresis = 2.0f;
    bool upward;
    bool zeroLimitDeactivates = false;
};

#endif // EXCEEDINGCONDITIONEVALUATOR_H
