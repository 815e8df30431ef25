#ifndef ALERTCONDITIONEVALUATOR_H
#define ALERTCONDITIONEVALUATOR_H

#include <QObject>
#include <QString>

// Decides when the condition of one alert begins and ends, and reports it with the evaluator's source
// text; it can also switch the alert off and change its text. It registers under "ConditionEvaluator" +
// alert name; a connected evaluator adds a running number to that name and asks the registry to connect
// its signals to the slots of the alert type registered under the alert name.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class AlertConditionEvaluator : public QObject
{
    Q_OBJECT
public:
    AlertConditionEvaluator(const QString& alertName, const QString& source, bool connected,
                            QObject* parent = nullptr);

    QString getAlertName() const { return alertName; }
    QString getSource() const { return source; }
    QString getRegistryName() const { return registryName; }
    bool isConnected() const { return connected; }
    bool isConditionNormal() const { return conditionNormal; }
    bool isClearSuppressed() const { return clearSuppressed; }
    void setClearSuppressed(bool suppressed) { clearSuppressed = suppressed; }

    // Emits setAlertText when the text differs from the last one sent.
    void updateAlertText(const QString& text);

signals:
    void raiseAlert(QString source);
    void clearAlert(QString source);
    // A change seen by an evaluator that reports without connections: true when it became abnormal.
    void reportState(bool new_state);
    void setAlertDeactivated(bool alertDeactivated);
    void setAlertText(QString text);

protected:
    QString alertName;
    QString source;
    QString registryName;
    bool conditionNormal = true;
    bool connected;
    bool clearSuppressed = false;
    QString alertText;
};

#endif // ALERTCONDITIONEVALUATOR_H
