/*
 * Ties one named alert type to its BasicAlert. The alert is built from a definition row or from
 * direct arguments; then both objects are registered by name and connections from the alert's
 * change signals to the ALF and ALR controllers are requested. Commands that carry a source record
 * it and go on to the alert, which decides whether they take effect. Clearing, and raising for a
 * missing heartbeat, also ask for the alert's heartbeat monitor to be removed.
 */
#include "alerts/engine/SingleAlertTypeController.h"

#include <QDebug>

#include "alerts/engine/BasicAlert.h"
#include "alerts/SignalExtender.h"
#include "data/AlertEnumerations.h"

namespace {

// The value of a column, or the default when the row ends before it (every later column then takes
// its default too).
QString column(const QStringList& columns, int index, const QString& missing)
{
    return index < columns.size() ? columns.at(index) : missing;
}

} // namespace

bool SingleAlertTypeController::acceptsDefinition(const QStringList& columns)
{
    if (columns.size() >= 3)
        return true;
    qDebug().noquote() << "Alert definition needs a name, a text and an identifier: \"" + columns.join(',') + "\"";
    return false;
}

SingleAlertTypeController::SingleAlertTypeController(const QStringList& columns, QObject* parent)
    : QObject(parent)
    , alertName(columns.value(0))
    , alertText(columns.value(1))
{
    // Column 6 is not read. An identifier that is not a number becomes 0, which raiseAlert
    // ignores, and a column 7 that is present counts as true only with exactly that text.
    alert = new BasicAlert(this, columns.value(2).toInt(),
                           AlertPriority(alertPriorityFromString(column(columns, 3, "Alert"))),
                           AlertCategory(alertCategoryFromString(column(columns, 4, "CatB"))),
                           AlertEscalation(alertEscalationFromString(column(columns, 5, "WarningToWarning"))),
                           column(columns, 7, "true") == "true", column(columns, 8, "60").toInt());
    registerAndRequestConnections();
}

SingleAlertTypeController::SingleAlertTypeController(const QString& name, QObject* parent, int alertIdentifier,
                                                     AlertPriority priority, AlertCategory category,
                                                     AlertEscalation escalationKind, bool rectifiedNeedsAck,
                                                     int escalationMinutes)
    : QObject(parent)
    , alertName(name)
    , alert(new BasicAlert(this, alertIdentifier, priority, category, escalationKind, rectifiedNeedsAck,
                           escalationMinutes))
    , alertText(name)
{
    registerAndRequestConnections();
}

SingleAlertTypeController::~SingleAlertTypeController()
{
    // The alert is also a child; deleting it here lets it go while this object's own members still
    // exist, and Qt takes it off the list of children.
    delete alert;
}

void SingleAlertTypeController::registerAndRequestConnections()
{
    SignalExtender* registry = SignalExtender::instance();
    const QString alertObjectName = alertName + "_basic_alert";
    registry->registerObject(alertName, this);
    registry->registerObject(alertObjectName, alert);
    // The leading 2 and 1 are what Qt's SIGNAL and SLOT macros put before a signature. The slots
    // take only the first two of the signal's three arguments.
    registry->requestConnection(alertObjectName, "2stateChanged(int, int, AlertState)", "AlfController",
                                "1createAlfMessage(int, int)", 0);
    registry->requestConnection(alertObjectName, "2alrStateChanged(int, int, AlertState)", "AlrController",
                                "1createAlrMessage(int, int)", 0);
}

void SingleAlertTypeController::raiseAlert(QString source)
{
    // Stored first, so lastSource already names this source when the alert emits its signals.
    lastSource = source;
    alert->raiseAlert();
    // The alert is active again here, so the monitor is no longer needed; a raise from another
    // source leaves it watching.
    if (source == "HeartbeatMissing")
        emit removeMonitor(alertName);
}

void SingleAlertTypeController::clearAlert(QString source)
{
    lastSource = source;
    alert->clearAlert();
    emit removeMonitor(alertName);
}

void SingleAlertTypeController::acknowledgeAlert(QString source)
{
    lastSource = source;
    alert->acknowledgeAlert();
}

void SingleAlertTypeController::silenceAlert(QString source)
{
    lastSource = source;
    alert->silenceAlert();
}

void SingleAlertTypeController::transferResponsibility(QString source)
{
    lastSource = source;
    alert->transferResponsibility();
}

void SingleAlertTypeController::setAlertDeactivated(bool alertDeactivated)
{
    alert->setAlertDeactivated(alertDeactivated);
}

void SingleAlertTypeController::testAlert(QString source)
{
    lastSource = source;
    alert->testAlert();
}

void SingleAlertTypeController::setAlertText(QString text)
{
    // An equal text returns early and so uses up no revision number.
    if (text == alertText)
        return;
    alertText = text;
    alert->publishTextChange();
}
