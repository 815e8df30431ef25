/*
 * Keeps the monitors by alert name and owns them, as they are created without a parent. Removal
 * takes a monitor out of the hash, stops it and leaves its deletion to the event loop.
 */
#include "alerts/engine/HeartbeatMonitorsList.h"

#include "alerts/engine/ResponsibilityOwnerHeartbeatMonitor.h"
#include "alerts/SignalExtender.h"

HeartbeatMonitorsList::HeartbeatMonitorsList(QObject* parent)
    : QObject(parent)
{
}

HeartbeatMonitorsList::~HeartbeatMonitorsList()
{
    qDeleteAll(monitors);
    // Deletes those whose deferred deletion has not run yet; a QPointer to one already gone is
    // null, and deleting null does nothing.
    for (const QPointer<ResponsibilityOwnerHeartbeatMonitor>& removed : qAsConst(removedMonitors))
        delete removed.data();
}

ResponsibilityOwnerHeartbeatMonitor* HeartbeatMonitorsList::monitorFor(const QString& alert_name) const
{
    return monitors.value(alert_name);
}

void HeartbeatMonitorsList::addMonitor(QString alert_name, QString source_talker, QString source_sfi)
{
    auto* monitor = new ResponsibilityOwnerHeartbeatMonitor(alert_name, source_talker, source_sfi);
    // Must precede the insert, which would overwrite the old pointer and leak that monitor.
    removeMonitor(alert_name);
    monitors.insert(alert_name, monitor);
    SignalExtender::instance()->connectPendingRequests();
}

void HeartbeatMonitorsList::addMonitor(QString alert_name, QString source_talker)
{
    addMonitor(alert_name, source_talker, QString());
}

void HeartbeatMonitorsList::removeMonitor(QString alert_name)
{
    ResponsibilityOwnerHeartbeatMonitor* monitor = monitors.take(alert_name);
    if (!monitor)
        return;
    monitor->stopWatching();
    // Drops entries whose monitor has since been deleted, so they do not pile up.
    removedMonitors.removeAll(nullptr);
    removedMonitors.append(monitor);
    monitor->deleteLater();
}
