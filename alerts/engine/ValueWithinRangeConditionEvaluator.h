#ifndef VALUEWITHINRANGECONDITIONEVALUATOR_H
#define VALUEWITHINRANGECONDITIONEVALUATOR_H

#include "alerts/engine/DelayedAlertConditionEvaluator.h"

// A value strictly between the two limits is normal (or, with normalInsideRange off, a value strictly
// outside them); the bounds themselves belong to the other side.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class ValueWithinRangeConditionEvaluator : public DelayedAlertConditionEvaluator
{
    Q_OBJECT
public:
    ValueWithinRangeConditionEvaluator(const QString& alertName, const QString& source, bool connected,
                                       QObject* parent = nullptr);

    float getRangeLowerLimit() const { return rangeLowerLimit; }
    float getRangeUpperLimit() const { return rangeUpperLimit; }
    bool getNormalInsideRange() const { return normalInsideRange; }
    void setNormalInsideRange(bool inside) { normalInsideRange = inside; }

public slots:
    void evaluateCondition(float new_value);
    void setRangeLowerLimit(float rangeLowerLimit);
    void setRangeUpperLimit(float rangeUpperLimit);

private:
    float rangeLowerLimit = 0.0f;
    float rangeUpperLimit = 5.0f;
    bool normalInsideRange = true;
};

#endif // VALUEWITHINRANGECONDITIONEVALUATOR_H
