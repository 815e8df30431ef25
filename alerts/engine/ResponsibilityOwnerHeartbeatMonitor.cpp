/*
 * Feeds matching heartbeats into a timeout evaluator created for one alert, with a limit of 120
 * counts. The constructor sets up the evaluator and then listens to the shared receiver;
 * stopWatching cuts both sides while the object still waits to be deleted.
 */
#include "alerts/engine/ResponsibilityOwnerHeartbeatMonitor.h"

#include "alerts/HeartbeatReceiver.h"
#include "alerts/SignalExtender.h"
#include "alerts/engine/TimeoutConditionEvaluator.h"

ResponsibilityOwnerHeartbeatMonitor::ResponsibilityOwnerHeartbeatMonitor(const QString& alertName,
                                                                         const QString& sourceTalker,
                                                                         const QString& sourceSfi, QObject* parent)
    : QObject(parent)
    , alertName(alertName)
    , sourceTalker(sourceTalker)
    , sourceSfi(sourceSfi)
    , evaluator(new TimeoutConditionEvaluator(alertName, "HeartbeatMissing"))
{
    evaluator->setClearSuppressed(true);
    evaluator->setCountsSharedTicks(true);
    evaluator->setTimeoutCountLimit(120);
    SignalExtender::instance()->connectPendingRequests();
    connect(HeartbeatReceiver::instance(), &HeartbeatReceiver::signalHeartbeatReceived, this,
            &ResponsibilityOwnerHeartbeatMonitor::heartbeatReceived);
}

ResponsibilityOwnerHeartbeatMonitor::~ResponsibilityOwnerHeartbeatMonitor()
{
    // Created without a parent, so it has to be deleted here.
    delete evaluator;
}

void ResponsibilityOwnerHeartbeatMonitor::stopWatching()
{
    disconnect(HeartbeatReceiver::instance(), nullptr, this, nullptr);
    evaluator->setCountsSharedTicks(false);
    // Removes every connection from the evaluator's signals, so it can no longer raise the alert
    // while deletion is pending.
    disconnect(evaluator, nullptr, nullptr, nullptr);
}

void ResponsibilityOwnerHeartbeatMonitor::heartbeatReceived(QString source_talker, QString source_sfi)
{
    // With an empty sourceSfi each heartbeat of the talker counts, whatever its SFI.
    if (source_talker == sourceTalker && (sourceSfi.isEmpty() || source_sfi == sourceSfi))
        evaluator->evaluateCondition(true);
}
