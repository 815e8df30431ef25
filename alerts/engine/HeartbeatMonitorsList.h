#ifndef HEARTBEATMONITORSLIST_H
#define HEARTBEATMONITORSLIST_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class ResponsibilityOwnerHeartbeatMonitor;

// One heartbeat monitor per alert name. A removed monitor stops at once and is released by the event
// loop, as its own report may be what asked for the removal.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class HeartbeatMonitorsList : public QObject
{
    Q_OBJECT
public:
    explicit HeartbeatMonitorsList(QObject* parent = nullptr);
    ~HeartbeatMonitorsList() override;

    ResponsibilityOwnerHeartbeatMonitor* monitorFor(const QString& alert_name) const;
    int count() const { return monitors.size(); }

public slots:
    // Replaces any monitor of the alert.
    void addMonitor(QString alert_name, QString source_talker, QString source_sfi);
    void addMonitor(QString alert_name, QString source_talker);
    void removeMonitor(QString alert_name);

private:
    QHash<QString, ResponsibilityOwnerHeartbeatMonitor*> monitors;
    QList<QPointer<ResponsibilityOwnerHeartbeatMonitor>> removedMonitors;
};

#endif // HEARTBEATMONITORSLIST_H
