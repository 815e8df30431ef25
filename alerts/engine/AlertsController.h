#ifndef ALERTSCONTROLLER_H
#define ALERTSCONTROLLER_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class HeartbeatMonitorsList;
class SingleAlertTypeController;

// The alert types built from the definition rows (one per accepted row, in row order), the commands on
// all of them, and the lookups by identifier, instance and name. Owns the heartbeat monitors that the
// types ask for. Registered as "AlertsController".
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class AlertsController : public QObject
{
    Q_OBJECT
public:
    explicit AlertsController(const QStringList& definitions, QObject* parent = nullptr);
    ~AlertsController() override;

    const QList<SingleAlertTypeController*>& getControllers() const { return controllers; }
    HeartbeatMonitorsList* getHeartbeatMonitors() const { return heartbeatMonitors; }

    SingleAlertTypeController* controllerAt(int index) const;
    QList<SingleAlertTypeController*> controllersForIdentifier(int alert_identifier) const;
    // Instance 0: every type of the identifier; otherwise the first type with both, if any.
    QList<SingleAlertTypeController*> controllersFor(int alert_identifier, int instance_number) const;
    SingleAlertTypeController* controllerByName(const QString& name) const;

public slots:
    // Changes the escalation time of every alert; nothing without alert types.
    void setEscalationTime(int esc_time);
    void ackCatB_and_CatC_Alerts(QString source);
    void ackAllAlerts(QString source);
    void silenceAllAlerts(QString source);
    // Acknowledges the first type with exactly this text.
    void ackAlertByText(QString source, QString alert_text);

private:
    QList<SingleAlertTypeController*> controllers;
    HeartbeatMonitorsList* heartbeatMonitors;
};

#endif // ALERTSCONTROLLER_H
