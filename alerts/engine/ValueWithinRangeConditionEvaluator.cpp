/*
 * Judges each value against two limits and signals only when the verdict differs from the last
 * accepted one and delayedChangeDue lets the change through.
 */
#include "alerts/engine/ValueWithinRangeConditionEvaluator.h"

ValueWithinRangeConditionEvaluator::ValueWithinRangeConditionEvaluator(const QString& alertName,
                                                                       const QString& source, bool connected,
                                                                       QObject* parent)
    : DelayedAlertConditionEvaluator(alertName, source, connected, parent)
{
}

void ValueWithinRangeConditionEvaluator::evaluateCondition(float new_value)
{
    const bool inside = rangeLowerLimit < new_value && new_value < rangeUpperLimit;
    // Not the negation of inside: with limits 0 and 5, the value 5 is neither, as is NaN, so both
    // count as not normal in either mode.
    const bool outside = new_value < rangeLowerLimit || new_value > rangeUpperLimit;
    const bool normal = normalInsideRange ? inside : outside;
    if (normal == conditionNormal) {
        // One agreeing value restarts the delay count.
        delayCounter = 0;
        return;
    }
    if (!delayedChangeDue())
        return;
    conditionNormal = normal;
    if (normal)
        emit clearAlert(source);
    else
        emit raiseAlert(source);
}

void ValueWithinRangeConditionEvaluator::setRangeLowerLimit(float value)
{
    rangeLowerLimit = value;
}

void ValueWithinRangeConditionEvaluator::setRangeUpperLimit(float value)
{
    rangeUpperLimit = value;
}
