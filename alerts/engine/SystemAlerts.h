#ifndef SYSTEMALERTS_H
#define SYSTEMALERTS_H

#include <QObject>
#include <QStringList>

class AlertsController;
class AlfController;
class AlrController;

// Owner of the alert engine: the alert types from the definition rows and the two ways of reporting
// them, ALF (with ALC and ARC, commands by ACN) or ALR (commands by ACK). Nothing is reported until the
// mode is set.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class SystemAlerts : public QObject
{
    Q_OBJECT
public:
    explicit SystemAlerts(const QStringList& definitions, QObject* parent = nullptr);
    ~SystemAlerts() override;

    AlertsController* getAlertsController() const { return alertsController; }
    AlfController* getAlfController() const { return alfController; }
    AlrController* getAlrController() const { return alrController; }
    bool isAlfMode() const { return alfMode; }
    void setAlfMode(bool on);
    // The SFIs whose ACN and ACK commands are carried out.
    void setAcceptedCommandSources(const QStringList& sources);

private:
    AlertsController* alertsController;
    AlfController* alfController;
    AlrController* alrController;
    bool alfMode = false;
};

#endif // SYSTEMALERTS_H
