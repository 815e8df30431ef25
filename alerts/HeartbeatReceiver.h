#ifndef HEARTBEATRECEIVER_H
#define HEARTBEATRECEIVER_H

#include <QObject>
#include <QString>

// The one entry point of received heartbeat sentences: the transports hand over the talker and the source
// SFI of each, and the receiver passes them on to whoever watches other systems' heartbeats. Exists from
// program start for the whole process.
class HeartbeatReceiver : public QObject
{
    Q_OBJECT
public:
    static HeartbeatReceiver* instance();

signals:
    void signalHeartbeatReceived(QString source_talker, QString source_sfi);

public slots:
    void heartbeatReceived(QString source_talker, QString source_sfi);

private:
    HeartbeatReceiver() = default;
    static HeartbeatReceiver* const receiver;
};

#endif // HEARTBEATRECEIVER_H
