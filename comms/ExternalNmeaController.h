#ifndef EXTERNALNMEACONTROLLER_H
#define EXTERNALNMEACONTROLLER_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "comms/NmeaGroupInfo.h"

class CommunicationForwardingController;
class NmeaMessage;
class SerialSensorCommunication;

// Takes every received group of standard and proprietary sentences (not transfer text): cleans and checks
// each sentence, counts and logs the faulty ones, reports each with a status to the monitor feed, builds
// its message and hands the messages to their handlers, all or nothing per group. Also wraps single
// outgoing sentences into groups.
class ExternalNmeaController : public QObject
{
    Q_OBJECT
public:
    // Status of a received sentence on the monitor feed.
    enum MonitorStatus {
        TakenByHandler = 0,
        NotHandled = 1,         // no sentence class, or (junction box) no handler or input not enabled
        RejectedByChecks = 2,   // the checks or the field parse failed
        RejectedByHandler = 3   // the handler found its last message not valid
    };

    explicit ExternalNmeaController(QObject* parent = nullptr);

    void setCommunicationForwardingController(CommunicationForwardingController* controller);
    void setSerialSensorCommunication(SerialSensorCommunication* sensor);

signals:
    void messageReadyForSending(NmeaGroupInfo group);
    void nmeaGroupReadyToBeSentOverSerialPort(NmeaGroupInfo group);

public slots:
    void handleReceivedNmeaList(NmeaGroupInfo nmea_group_info);
    NmeaGroupInfo sendPreparedNmeaMessageOverPort(QString complete_message, Port port, QString id);
    NmeaGroupInfo sendPreparedNmeaMessageOverPort(QString complete_message, Port port);
    NmeaGroupInfo sendNmeaMessageOfTypeOverPort(QString type, Port port, QString id);
    NmeaGroupInfo sendNmeaMessageOfTypeOverPort(QString type, Port port);

private:
    // The messages of a group's accepted sentences, in step with their cleaned texts, and the status
    // that the parsing left.
    struct ParsedGroup {
        QList<NmeaMessage*> messages;
        QStringList accepted;
        int status = TakenByHandler;
    };

    void redirect(const NmeaGroupInfo& group);
    ParsedGroup parseGroup(const NmeaGroupInfo& group);
    NmeaMessage* parseSentence(const QString& record, const NmeaGroupInfo& group, int& status, bool& faulty);
    void dispatch(const ParsedGroup& parsed, Port port);
    bool handOver(NmeaMessage* message, const QString& sentence, Port port, int& status);
    bool isMonitored(Port port) const;
    void report(const QString& sentence, int status, Port port);
    void rejectSentence(int code, Port port, const QString& record);

    CommunicationForwardingController* forwardingController = nullptr;
    SerialSensorCommunication* serialSensor = nullptr;
};

#endif // EXTERNALNMEACONTROLLER_H
