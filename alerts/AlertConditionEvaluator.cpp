/*
 * Keeps an alert's identity and last text, storing a new text before emitting it so repeated calls
 * stop early.
 */
#include "alerts/AlertConditionEvaluator.h"

AlertConditionEvaluator::AlertConditionEvaluator(const QString& alertName, const QString& source, QObject* parent)
    : QObject(parent)
    , alertName(alertName)
    , source(source)
{
}

void AlertConditionEvaluator::updateAlertText(const QString& text)
{
    if (text == alertText)
        return;
    alertText = text;
    emit setAlertText(text);
}
