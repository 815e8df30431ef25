/*
 * Passes on a condition set from outside, emitting only when it changes.
 */
#include "alerts/engine/SimpleConditionEvaluator.h"

SimpleConditionEvaluator::SimpleConditionEvaluator(const QString& alertName, const QString& source, QObject* parent)
    : AlertConditionEvaluator(alertName, source, true, parent)
{
}

void SimpleConditionEvaluator::setConditionStateNormal(bool is_normal)
{
    if (is_normal == conditionNormal)
        return;
    if (is_normal)
        emit clearAlert(source);
    else
        emit raiseAlert(source);
    // Stored after the signal, so directly connected slots still see the old state.
    conditionNormal = is_normal;
}
