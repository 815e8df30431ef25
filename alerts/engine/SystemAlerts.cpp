/*
 * Builds the alert types and the two reporters that share them, and hands the accepted command
 * sources to both reporters, so that a later mode switch needs no second call.
 */
#include "alerts/engine/SystemAlerts.h"

#include "alerts/engine/AlertsController.h"
#include "alerts/engine/AlfController.h"
#include "alerts/engine/AlrController.h"

SystemAlerts::SystemAlerts(const QStringList& definitions, QObject* parent)
    : QObject(parent)
    , alertsController(new AlertsController(definitions, this))
    , alfController(new AlfController(alertsController, this))
    , alrController(new AlrController(alertsController, this))
{
}

SystemAlerts::~SystemAlerts()
{
    delete alertsController;
    delete alfController;
    delete alrController;
}

void SystemAlerts::setAlfMode(bool on)
{
    alfMode = on;
    // The two calls carry opposite values, so one reporter at a time is enabled.
    alfController->setEnabled(on);
    alrController->setEnabled(!on);
}

void SystemAlerts::setAcceptedCommandSources(const QStringList& sources)
{
    alfController->setAcceptedCommandSources(sources);
    alrController->setAcceptedCommandSources(sources);
}
