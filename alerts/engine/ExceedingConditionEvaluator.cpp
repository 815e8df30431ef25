/*
 * Compares each value with a limit and reports the change to abnormal or back once enough
 * consecutive samples agree. evaluateCondition decides, the inherited counter delays, and
 * changeCondition stores the state and emits.
 */
#include "alerts/engine/ExceedingConditionEvaluator.h"

ExceedingConditionEvaluator::ExceedingConditionEvaluator(const QString& alertName, const QString& source, bool upward,
                                                         bool connected, QObject* parent)
    : DelayedAlertConditionEvaluator(alertName, source, connected, parent)
    , upward(upward)
{
}

void ExceedingConditionEvaluator::evaluateCondition(float new_value)
{
    if (conditionLimit == 0.0f && zeroLimitDeactivates) {
        conditionNormal = true;
        emit clearAlert(source);
        return;
    }
    // Negating value and limit lets one comparison serve both directions. Upward with limit 50 and
    // hysteresis 2, abnormal starts above 50 and ends below 48; downward with limit 10, it starts
    // below 10 and ends above 12.
    const float sign = upward ? 1.0f : -1.0f;
    const float value = new_value * sign;
    const float limit = conditionLimit * sign;
    const bool pointsToChange = conditionNormal ? value > limit : value < limit - conditionHysteresis;
    if (!pointsToChange)
        delayCounter = 0;
    else if (delayedChangeDue())
        changeCondition(!conditionNormal);
}

void ExceedingConditionEvaluator::setConditionLimit(float value)
{
    if (zeroLimitDeactivates) {
        // Compared with the old limit, so a signal goes out only when the limit passes to or from
        // 0.
        if (conditionLimit != 0.0f && value == 0.0f) {
            conditionNormal = true;
            emit setAlertDeactivated(true);
        } else if (conditionLimit == 0.0f && value != 0.0f) {
            emit setAlertDeactivated(false);
        }
    }
    conditionLimit = value;
}

void ExceedingConditionEvaluator::setConditionHysteresis(float value)
{
    conditionHysteresis = value;
}

void ExceedingConditionEvaluator::changeCondition(bool normal)
{
    conditionNormal = normal;
    if (!connected)
        emit reportState(!normal);
    else if (normal)
        emit clearAlert(source);
    else
        emit raiseAlert(source);
}
