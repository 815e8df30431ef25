#ifndef COMMUNICATIONFORWARDINGCONTROLLER_H
#define COMMUNICATIONFORWARDINGCONTROLLER_H

#include <QList>
#include <QObject>
#include <QStringList>

class ESCommunicationInformation;
class ESCommunicationsSetup;

// The communication monitor feed and the forwarding through the control unit's serial ports, carried by
// the shared communication-information record.
//   port text (CuPortsIn, CuPort1Out, CuPort3Out): SDDPT<12.3<0.562|IIDPT<12.3<0.575
//     each sentence without "$", "*" and CR LF, "," written as "<", sentences joined by "|"
//   monitor text (CommsData): entries joined by "|", each the sentence without "$" and one status digit;
//     header format: SDDPT0   full format: SDDPT<12.3<0.5620
// On a junction box the entries are gathered into the monitor text, which a flush sends as CommsData.
// Monitor channels: 0..2 the junction box's serial ports, 3 its network traffic, 4..6 the display's own
// serial ports.
class CommunicationForwardingController : public QObject
{
    Q_OBJECT
public:
    explicit CommunicationForwardingController(QObject* parent = nullptr);

    void setCommunicationInformation(ESCommunicationInformation* information);
    void setPortsSetup(ESCommunicationsSetup* setup);

    bool isOutputMonitored(int port) const;
    bool isInputMonitored(int port) const;
    bool isCuPortInputEnabled(int port) const;
    bool isPortRedirected(int port) const;
    int getRedirectionTarget(int port) const;
    void setPortRedirection(int port, int target, bool enable);

signals:
    void comsInformationReceived(QList<QString> info_list, QList<int> status_list);
    void cuPortInMessagesReceived(QStringList msg_list);
    void cuPortOutMessagesToSend(QStringList msg_list, int port);

public slots:
    void comsInformationChanged(const QString& coms_info);
    void processReceivedCuPortData(const QString& data, int port);
    void addCommunicationInformation(const QString& sentence, int status, bool flush_instantly = false);
    void addCommunicationInformation(const QList<QString>& sentence_list, int status, bool flush_instantly = false);
    void flushInformationBuffer();
    void addCuPortMessage(const QString& msg, int port, bool flush_instantly = false);
    void addCuPortMessages(const QStringList& msg_list, int port, bool flush_instantly = false);
    void flushCuPortBuffer(int port);

private:
    int channelOf(int port) const;
    bool fullFormat() const;
    void appendToMonitorText(const QString& sentence, int status);

    QString monitorText;
    QStringList monitorSentences;
    QList<int> monitorStatuses;
    QString portBuffer;
    ESCommunicationInformation* information = nullptr;
    ESCommunicationsSetup* portsSetup = nullptr;
    QList<int> redirectedPorts;
    QList<int> redirectionTargets;
};

#endif // COMMUNICATIONFORWARDINGCONTROLLER_H
