/*
 * Builds the alert types from text rows and applies commands to them by walking the list in row
 * order. Each type's monitor signals are connected to the one heartbeat monitor list, so a type
 * can ask for a monitor without knowing who holds it. Other objects can find the controller
 * through the registry, and the sentence controllers use its lookups to turn an identifier and
 * instance into types.
 */
#include "alerts/engine/AlertsController.h"

#include "alerts/engine/BasicAlert.h"
#include "alerts/engine/HeartbeatMonitorsList.h"
#include "alerts/SignalExtender.h"
#include "alerts/engine/SingleAlertTypeController.h"

AlertsController::AlertsController(const QStringList& definitions, QObject* parent)
    : QObject(parent)
    , heartbeatMonitors(new HeartbeatMonitorsList)
{
    for (const QString& definition : definitions) {
        const QStringList columns = definition.split(',');
        // A refused row leaves no gap: if the second of three rows is refused, the third becomes
        // index 1.
        if (!SingleAlertTypeController::acceptsDefinition(columns))
            continue;
        auto* controller = new SingleAlertTypeController(columns, this);
        controllers.append(controller);
        connect(controller,
                qOverload<QString, QString, QString>(&SingleAlertTypeController::addMonitor), heartbeatMonitors,
                qOverload<QString, QString, QString>(&HeartbeatMonitorsList::addMonitor));
        connect(controller, &SingleAlertTypeController::removeMonitor, heartbeatMonitors,
                &HeartbeatMonitorsList::removeMonitor);
    }
    SignalExtender::instance()->registerObject("AlertsController", this);
}

AlertsController::~AlertsController()
{
    // The types go first, while the list their signals are connected to still exists; that list
    // was made without a parent and needs its own delete.
    qDeleteAll(controllers);
    delete heartbeatMonitors;
}

SingleAlertTypeController* AlertsController::controllerAt(int index) const
{
    // value() returns null for an index outside the list.
    return controllers.value(index);
}

QList<SingleAlertTypeController*> AlertsController::controllersForIdentifier(int alert_identifier) const
{
    QList<SingleAlertTypeController*> found;
    for (SingleAlertTypeController* controller : controllers) {
        if (controller->getAlert()->getAlertIdentifier() == alert_identifier)
            found.append(controller);
    }
    return found;
}

QList<SingleAlertTypeController*> AlertsController::controllersFor(int alert_identifier, int instance_number) const
{
    // With types 300/1 and 300/2, instance 0 returns both and instance 2 only the second.
    if (instance_number == 0)
        return controllersForIdentifier(alert_identifier);
    for (SingleAlertTypeController* controller : controllers) {
        const BasicAlert* alert = controller->getAlert();
        if (alert->getAlertIdentifier() == alert_identifier && alert->getInstanceNumber() == instance_number)
            return {controller};
    }
    // An unmatched pair gives an empty list, so callers check before taking first().
    return {};
}

SingleAlertTypeController* AlertsController::controllerByName(const QString& name) const
{
    for (SingleAlertTypeController* controller : controllers) {
        if (controller->getAlertName() == name)
            return controller;
    }
    return nullptr;
}

void AlertsController::setEscalationTime(int esc_time)
{
    if (!controllers.isEmpty())
        controllers.first()->getAlert()->setEscaltionTime(esc_time);
}

void AlertsController::ackCatB_and_CatC_Alerts(QString source)
{
    for (SingleAlertTypeController* controller : controllers) {
        // Excluding CatA, rather than naming B and C, means that any further category would be
        // acknowledged too.
        if (controller->getAlert()->getCategory() != AlertCategory::CatA)
            controller->acknowledgeAlert(source);
    }
}

void AlertsController::ackAllAlerts(QString source)
{
    for (SingleAlertTypeController* controller : controllers)
        controller->acknowledgeAlert(source);
}

void AlertsController::silenceAllAlerts(QString source)
{
    for (SingleAlertTypeController* controller : controllers)
        controller->silenceAlert(source);
}

void AlertsController::ackAlertByText(QString source, QString alert_text)
{
    for (SingleAlertTypeController* controller : controllers) {
        if (controller->getAlertText() == alert_text) {
            controller->acknowledgeAlert(source);
            return;
        }
    }
}
