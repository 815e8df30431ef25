#ifndef ALRCONTROLLER_H
#define ALRCONTROLLER_H

#include <QList>
#include <QObject>
#include <QString>

#include "alerts/engine/AcceptedCommandSources.h"

class AlertsController;
class AlertTimer;

// Reports the alerts as ALR sentence bodies (the text after "$" + talker + "ALR", up to the checksum):
//   ,,identifier,condition (A active, V not),acknowledgement (A acknowledged, V not),text
// one for every change the ALR form shows, the list of active alerts every 60 s, and acknowledges the
// category B alerts named by the ACK sentences of accepted senders. Does nothing while disabled.
// Registered as "AlrController".
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class AlrController : public QObject
{
    Q_OBJECT
public:
    AlrController(AlertsController* alertsController, QObject* parent = nullptr);

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    QStringList getAcceptedCommandSources() const { return acceptedSources.getSources(); }
    void setAcceptedCommandSources(const QStringList& sources) { acceptedSources.setSources(sources); }

signals:
    void alrSentenceContents(QString alr_contents);
    void alrListContents(QList<QString> alr_list_contents);

public slots:
    void createAlrMessage(int alert_identifier, int alert_instance_number);
    void createAlrList();
    void handleAck(int alert_identifier, QString ack_source);
    void handleAck(int alert_identifier);
    // ack_body: the alarm number field of the received ACK sentence.
    void handleAck(QString ack_body, QString source);

private:
    // Empty when no alert type has this identifier and instance.
    QString alrBody(int alert_identifier, int alert_instance_number) const;

    bool enabled = false;
    AlertsController* alertsController;
    AlertTimer* alrListTimer;
    AcceptedCommandSources acceptedSources;
};

#endif // ALRCONTROLLER_H
