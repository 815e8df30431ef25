/*
 * Turns alert states into ALF, ALC and ARC bodies and carries received commands to the alert
 * types. A whole sentence enters handleAcm(QString, QString), which checks the sender, fills
 * acmMessage and passes control to handleAcm(); execute then acts on each addressed type. Results
 * leave as signals. The ALF and ALC sequence numbers are kept here and advance with each body
 * sent.
 */
#include "alerts/engine/AlfController.h"

#include "alerts/engine/AlertTimeSource.h"
#include "alerts/engine/AlertTimer.h"
#include "alerts/engine/AlertsController.h"
#include "alerts/engine/BasicAlert.h"
#include "alerts/SignalExtender.h"
#include "alerts/engine/SingleAlertTypeController.h"

namespace {

QString categoryLetter(AlertCategory category)
{
    switch (category) {
    case AlertCategory::CatA: return "A";
    case AlertCategory::CatC: return "C";
    default: return "B";
    }
}

QString priorityLetter(AlertPriority priority)
{
    switch (priority) {
    case AlertPriority::Alarm: return "A";
    case AlertPriority::Caution: return "C";
    case AlertPriority::EmergencyAlarm: return "E";
    default: return "W";
    }
}

QString stateLetter(AlertState state)
{
    switch (state) {
    case AlertState::ActiveUnacknowledged: return "V";
    case AlertState::ActiveSilenced: return "S";
    case AlertState::ActiveAcknowledged: return "A";
    case AlertState::ActiveResponsibilityTransferred: return "O";
    case AlertState::RectifiedUnacknowledged: return "U";
    default: return "N";
    }
}

// A Normal alert whose return to Normal has been reported is left out of the sentences.
bool reported(const BasicAlert* alert)
{
    return alert->isNormal() && !alert->isChangePresent();
}

} // namespace

AlfController::AlfController(AlertsController* alertsController, QObject* parent)
    : QObject(parent)
    , alertsController(alertsController)
    , alcTimer(AlertTimeSource::current()->createTimer(false, this))
{
    connect(alcTimer, &AlertTimer::timeout, this, &AlfController::createAlcMessage);
    // The timer runs from construction even while the controller is disabled; createAlcMessage
    // itself drops those ticks.
    alcTimer->start(30000);
    SignalExtender::instance()->registerObject("AlfController", this);
}

void AlfController::createAlfMessage(int alert_identifier, int instance_number)
{
    // Instance 0 would match every type of the identifier, while an ALF describes a single alert.
    if (!enabled || instance_number == 0)
        return;
    const QList<SingleAlertTypeController*> types = alertsController->controllersFor(alert_identifier,
                                                                                     instance_number);
    if (types.isEmpty())
        return;
    SingleAlertTypeController* type = types.first();
    BasicAlert* alert = type->getAlert();
    QString body = ",1,1," + QString::number(alfSequence) + ",,";
    // For a reported alert the body stays at its header, such as ",1,1,3,,", and is still sent and
    // numbered.
    if (!reported(alert)) {
        body += categoryLetter(alert->getCategory()) + "," + priorityLetter(alert->getPriority()) + ","
                + stateLetter(alert->getState()) + "," + type->getManufacturerMnemonic() + ","
                + QString::number(alert->getAlertIdentifier()) + "," + QString::number(alert->getInstanceNumber())
                + "," + QString::number(alert->getRevisionCounter()) + ","
                + QString::number(alert->getEscalationCounter()) + "," + type->getAlertText();
    }
    // Stays after the reported() test, because that test depends on isChangePresent().
    alert->clearNewChangePresentFlags();
    emit alfSentenceContents(body);
    alfSequence = alfSequence >= 9 ? 0 : alfSequence + 1;
}

void AlfController::createAlcMessage()
{
    if (!enabled)
        return;
    QString entries;
    int count = 0;
    for (SingleAlertTypeController* type : alertsController->getControllers()) {
        const BasicAlert* alert = type->getAlert();
        if (reported(alert))
            continue;
        entries += "," + type->getManufacturerMnemonic() + "," + QString::number(alert->getAlertIdentifier()) + ","
                   + QString::number(alert->getInstanceNumber()) + "," + QString::number(alert->getRevisionCounter());
        ++count;
    }
    // Each entry brings its own leading comma; with none, sequence 7 gives ",01,01,07,0,,,,".
    if (count == 0)
        entries = ",,,,";
    emit alcSentenceContents(",01,01," + QString("%1").arg(alcSequence, 2, 10, QChar('0')) + ","
                             + QString::number(count) + entries);
    alcSequence = alcSequence >= 99 ? 0 : alcSequence + 1;
}

void AlfController::createArcMessage(QString acm_body)
{
    if (!enabled)
        return;
    const QStringList fields = acm_body.split(',');
    QString body = ",";
    // Leaves out the first field (time) and the last (status flag): "120000,ABC,300,1,A,C" becomes
    // ",,ABC,300,1,A".
    for (int i = 1; i < fields.size() - 1; ++i)
        body += "," + fields.at(i);
    emit arcSentenceContents(body);
}

void AlfController::handleAcm(QString msg_body, QString source)
{
    if (!enabled || !acceptedSources.accepts(source))
        return;
    // Without a '*', indexOf gives -1 and left(-1) keeps the whole text.
    // "$IIACN,120000,ABC,300,1,A,C*hh" yields the talker "II" and the data part
    // "120000,ABC,300,1,A,C".
    QString text = msg_body.left(msg_body.indexOf('*'));
    text.remove(0, 1);
    acmMessage.setTalker(text.left(2));
    text.remove(0, text.indexOf(',') + 1);
    if (!acmMessage.parse(text))
        return;
    // Set after parse, which empties the source.
    acmMessage.setSource(source);
    handleAcm();
}

void AlfController::handleAcm()
{
    if (!enabled || acmMessage.isHandled())
        return;
    // Marked before executing, so a nested call made from a connected slot cannot run the same
    // command again; an out-of-range instance uses the command up as well.
    acmMessage.setHandled(true);
    const int instance = acmMessage.getAlertInstance();
    // An empty instance field arrives as -1 and ends here, while 0 passes and addresses every type
    // of the identifier.
    if (instance < 0 || instance > 999999)
        return;
    for (SingleAlertTypeController* type : alertsController->controllersFor(acmMessage.getAlertIdentifier(), instance))
        execute(type);
}

void AlfController::execute(SingleAlertTypeController* type)
{
    const QString command = acmMessage.getCommand();
    const QString source = acmMessage.getSource();
    const bool categoryB = type->getAlert()->getCategory() == AlertCategory::CatB;
    // Only CatB alerts take A and O from a command; others are answered with an ARC. Instance 0
    // leads to one execute per type, so a single command can acknowledge some types and be refused
    // for others.
    if (command == "A") {
        if (categoryB)
            type->acknowledgeAlert(source);
        else
            createArcMessage(acmMessage.getRawBody());
    } else if (command == "O") {
        if (categoryB) {
            type->transferResponsibility(source);
            // Emitted on the type's behalf: AlertsController has connected this signal to the
            // heartbeat monitors, which receive the sender's talker and SFI.
            emit type->addMonitor(type->getAlertName(), acmMessage.getTalker(), source);
        } else {
            createArcMessage(acmMessage.getRawBody());
        }
    } else if (command == "Q") {
        // The alert's own instance is used because the command's may be 0, which createAlfMessage
        // ignores.
        createAlfMessage(type->getAlert()->getAlertIdentifier(), type->getAlert()->getInstanceNumber());
    } else if (command == "S") {
        type->silenceAlert(source);
    }
}
