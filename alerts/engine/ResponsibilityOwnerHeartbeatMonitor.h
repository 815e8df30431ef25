#ifndef RESPONSIBILITYOWNERHEARTBEATMONITOR_H
#define RESPONSIBILITYOWNERHEARTBEATMONITOR_H

#include <QObject>
#include <QString>

class TimeoutConditionEvaluator;

// Watches the heartbeat of the system that took over the responsibility for an alert: 120 s without a
// heartbeat from that talker (and SFI, unless it is empty) raise the alert again with the source
// "HeartbeatMissing".
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class ResponsibilityOwnerHeartbeatMonitor : public QObject
{
    Q_OBJECT
public:
    ResponsibilityOwnerHeartbeatMonitor(const QString& alertName, const QString& sourceTalker,
                                        const QString& sourceSfi, QObject* parent = nullptr);
    ~ResponsibilityOwnerHeartbeatMonitor() override;

    QString getAlertName() const { return alertName; }
    QString getSourceTalker() const { return sourceTalker; }
    QString getSourceSfi() const { return sourceSfi; }
    TimeoutConditionEvaluator* getEvaluator() const { return evaluator; }

    // Stops listening and reporting at once; the monitor is still to be released.
    void stopWatching();

private slots:
    void heartbeatReceived(QString source_talker, QString source_sfi);

private:
    QString alertName;
    QString sourceTalker;
    QString sourceSfi;
    TimeoutConditionEvaluator* evaluator;
};

#endif // RESPONSIBILITYOWNERHEARTBEATMONITOR_H
