#ifndef SINGLEALERTTYPECONTROLLER_H
#define SINGLEALERTTYPECONTROLLER_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "data/AlertEnumerations.h"

class BasicAlert;

// One alert type, built from a definition row
//   name,text,identifier[,priority[,category[,escalation[,-[,rectifiedNeedsAck[,minutes]]]]]]
// owns its alert, takes the commands for it by name (remembering who sent the last one) and keeps its text.
// It registers itself under the name and the alert under name + "_basic_alert", and asks the registry to
// connect the alert's changes to "AlfController" and "AlrController".
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class SingleAlertTypeController : public QObject
{
    Q_OBJECT
public:
    // True when the columns hold at least a name, a text and an identifier; otherwise the row is named
    // on the debug stream.
    static bool acceptsDefinition(const QStringList& columns);

    SingleAlertTypeController(const QStringList& columns, QObject* parent);
    SingleAlertTypeController(const QString& name, QObject* parent, int alertIdentifier, AlertPriority priority,
                              AlertCategory category, AlertEscalation escalationKind, bool rectifiedNeedsAck,
                              int escalationMinutes);
    ~SingleAlertTypeController() override;

    QString getAlertName() const { return alertName; }
    void setAlertName(const QString& name) { alertName = name; }
    QString getLastSource() const { return lastSource; }
    void setLastSource(const QString& source) { lastSource = source; }
    BasicAlert* getAlert() const { return alert; }
    QString getAlertText() const { return alertText; }
    QString getManufacturerMnemonic() const { return manufacturerMnemonic; }
    void setManufacturerMnemonic(const QString& mnemonic) { manufacturerMnemonic = mnemonic; }

signals:
    void addMonitor(QString alert_name, QString source_talker, QString source_sfi);
    void addMonitor(QString alert_name, QString source_talker);
    void removeMonitor(QString alert_name);

public slots:
    // A raise from "HeartbeatMissing" also ends the heartbeat watch of the type.
    void raiseAlert(QString source);
    // Every clear ends the heartbeat watch of the type.
    void clearAlert(QString source);
    void acknowledgeAlert(QString source);
    void silenceAlert(QString source);
    void transferResponsibility(QString source);
    void setAlertDeactivated(bool alertDeactivated);
    void testAlert(QString source);
    void setAlertText(QString alertText);

private:
    void registerAndRequestConnections();

    QString alertName;
    QString lastSource;
    BasicAlert* alert;
    QString alertText;
    QString manufacturerMnemonic;
};

#endif // SINGLEALERTTYPECONTROLLER_H
