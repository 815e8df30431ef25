/*
 * Counts samples: with delayCount 2, the third call returns true.
 */
#include "alerts/engine/DelayedAlertConditionEvaluator.h"

bool DelayedAlertConditionEvaluator::delayedChangeDue()
{
    if (++delayCounter <= delayCount)
        return false;
    delayCounter = 0;
    return true;
}
