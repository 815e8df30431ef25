#ifndef ALFCONTROLLER_H
#define ALFCONTROLLER_H

#include <QObject>
#include <QString>

#include "alerts/engine/AcceptedCommandSources.h"
#include "alerts/engine/AcmMessage.h"

class AlertsController;
class AlertTimer;
class SingleAlertTypeController;

// Reports the alerts as sentence bodies (the text after "$" + talker + formatter, up to the checksum):
//   ALF ,1,1,seq,,category,priority,state,mnemonic,identifier,instance,revision,escalation,text
//   ALC ,01,01,seq,count{,mnemonic,identifier,instance,revision}   (",,,," when nothing is listed)
//   ARC ,,mnemonic,identifier,instance,command
// one ALF per change, the ALC list every 30 s, an ARC for every refused command; and carries out the
// ACN commands of accepted senders. Does nothing while disabled. Registered as "AlfController".
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class AlfController : public QObject
{
    Q_OBJECT
public:
    AlfController(AlertsController* alertsController, QObject* parent = nullptr);

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    const AcmMessage& getAcmMessage() const { return acmMessage; }
    QStringList getAcceptedCommandSources() const { return acceptedSources.getSources(); }
    void setAcceptedCommandSources(const QStringList& sources) { acceptedSources.setSources(sources); }

signals:
    void alfSentenceContents(QString alf_contents);
    void alcSentenceContents(QString alc_contents);
    void arcSentenceContents(QString arc_contents);

public slots:
    void createAlfMessage(int alert_identifier, int instance_number);
    void createAlcMessage();
    // Refuses the command whose data part is given.
    void createArcMessage(QString acm_body);
    // msg_body: the whole received ACN sentence; source: its sender's SFI.
    void handleAcm(QString msg_body, QString source);
    // Carries out the command of the record, once.
    void handleAcm();

private:
    void execute(SingleAlertTypeController* type);

    bool enabled = false;
    AlertsController* alertsController;
    AlertTimer* alcTimer;
    AcmMessage acmMessage;
    AcceptedCommandSources acceptedSources;
    int alfSequence = 0;
    int alcSequence = 0;
};

#endif // ALFCONTROLLER_H
