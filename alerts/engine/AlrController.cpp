/*
 * Builds ALR bodies from alert states and passes accepted acknowledgements on to the alert types.
 * alrBody does the lookup and the formatting for both the single message and the list that the
 * timer requests every 60 s. Sending either one clears the change flags of the alerts it covers.
 * Incoming acknowledgements go through the handleAck overloads, which end in the one that checks
 * the source.
 */
#include "alerts/engine/AlrController.h"

#include "alerts/engine/AlertTimeSource.h"
#include "alerts/engine/AlertTimer.h"
#include "alerts/engine/AlertsController.h"
#include "alerts/engine/BasicAlert.h"
#include "alerts/SignalExtender.h"
#include "alerts/engine/SingleAlertTypeController.h"

namespace {

// The first letter is A while the alert is active and V once it is not; the second is A for
// acknowledged and V for not. Silenced still counts as unacknowledged, and Normal falls to the
// default.
QString flags(AlertState state)
{
    switch (state) {
    case AlertState::ActiveUnacknowledged:
    case AlertState::ActiveSilenced:
        return ",A,V,";
    case AlertState::ActiveAcknowledged:
    case AlertState::ActiveResponsibilityTransferred:
        return ",A,A,";
    case AlertState::RectifiedUnacknowledged:
        return ",V,V,";
    default:
        return ",V,A,";
    }
}

} // namespace

AlrController::AlrController(AlertsController* alertsController, QObject* parent)
    : QObject(parent)
    , alertsController(alertsController)
    , alrListTimer(AlertTimeSource::current()->createTimer(false, this))
{
    connect(alrListTimer, &AlertTimer::timeout, this, &AlrController::createAlrList);
    alrListTimer->start(60000);
    SignalExtender::instance()->registerObject("AlrController", this);
}

QString AlrController::alrBody(int alert_identifier, int alert_instance_number) const
{
    const QList<SingleAlertTypeController*> types = alertsController->controllersFor(alert_identifier,
                                                                                     alert_instance_number);
    if (types.isEmpty())
        return QString();
    const SingleAlertTypeController* type = types.first();
    // Identifier 300, silenced, with the text "Low" gives ",,300,A,V,Low".
    return ",," + QString::number(alert_identifier) + flags(type->getAlert()->getState()) + type->getAlertText();
}

void AlrController::createAlrMessage(int alert_identifier, int alert_instance_number)
{
    if (!enabled)
        return;
    const QString body = alrBody(alert_identifier, alert_instance_number);
    // A found type gives at least the commas, so an empty body means no type, and past this check
    // first() has an element.
    if (body.isEmpty())
        return;
    alertsController->controllersFor(alert_identifier, alert_instance_number).first()->getAlert()
        ->clearNewChangePresentFlags();
    emit alrSentenceContents(body);
}

void AlrController::createAlrList()
{
    if (!enabled)
        return;
    QList<QString> list;
    for (SingleAlertTypeController* type : alertsController->getControllers()) {
        BasicAlert* alert = type->getAlert();
        if (alert->isNormal())
            continue;
        list.append(alrBody(alert->getAlertIdentifier(), alert->getInstanceNumber()));
        alert->clearNewChangePresentFlags();
    }
    // The list is sent even with nothing to report, as one body without identifier or text.
    if (list.isEmpty())
        list.append(",,,V,V,");
    emit alrListContents(list);
}

void AlrController::handleAck(int alert_identifier, QString ack_source)
{
    if (!enabled || !acceptedSources.accepts(ack_source))
        return;
    // An acknowledgement names no instance, so every CatB type of the identifier is acknowledged;
    // other categories are passed over without an answer.
    for (SingleAlertTypeController* type : alertsController->controllersForIdentifier(alert_identifier)) {
        if (type->getAlert()->getCategory() == AlertCategory::CatB)
            type->acknowledgeAlert(ack_source);
    }
}

void AlrController::handleAck(int alert_identifier)
{
    handleAck(alert_identifier, QString());
}

void AlrController::handleAck(QString ack_body, QString source)
{
    handleAck(ack_body.toInt(), source);
}
