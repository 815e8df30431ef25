/*
 * Gives each evaluator its registry name and files the requests that tie a connected one to its
 * alert type.
 */
#include "alerts/engine/AlertConditionEvaluator.h"

#include "alerts/SignalExtender.h"

namespace {

int evaluatorCounter = 0;

} // namespace

AlertConditionEvaluator::AlertConditionEvaluator(const QString& alertName, const QString& source, bool connected,
                                                 QObject* parent)
    : QObject(parent)
    , alertName(alertName)
    , source(source)
    , registryName("ConditionEvaluator" + alertName)
    , connected(connected)
{
    // The number has to be added before registering, since the registry and the requests both use
    // the final name. The counter also advances for unconnected evaluators: an unconnected first
    // one and a connected second one for "X" give "ConditionEvaluatorX1".
    if (connected)
        registryName += QString::number(evaluatorCounter);
    SignalExtender* registry = SignalExtender::instance();
    registry->registerObject(registryName, this);
    if (connected) {
        // Type 0 is Qt::AutoConnection; nothing is connected until connectPendingRequests runs.
        for (const char* call : {"raiseAlert(QString)", "clearAlert(QString)", "setAlertDeactivated(bool)",
                                 "setAlertText(QString)"})
            registry->requestConnection(registryName, QStringLiteral("2") + call, alertName,
                                        QStringLiteral("1") + call, 0);
    }
    ++evaluatorCounter;
}

void AlertConditionEvaluator::updateAlertText(const QString& text)
{
    if (text == alertText)
        return;
    alertText = text;
    emit setAlertText(text);
}
