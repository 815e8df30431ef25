#ifndef NMEACONTROLLER_H
#define NMEACONTROLLER_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "comms/NmeaGroupInfo.h"

class CommunicationForwardingController;
class ExternalNmeaController;
class NmeaParserClass;

// Routes sentence groups between the transports, the sentence handlers and the data model. Received
// transfer groups become records for the data model; every other group goes to the sentence handling.
// Outgoing sentences and records become groups for the network or the serial ports. The standby twins
// pass on only what a unit in standby may send; the owner moves the connections between the twins.
class NmeaController : public QObject
{
    Q_OBJECT
public:
    explicit NmeaController(QObject* parent = nullptr);

    void setCommunicationForwardingController(CommunicationForwardingController* controller);
    NmeaParserClass* getNmeaParser() const { return parser; }
    ExternalNmeaController* getExternalNmeaController() const { return externalController; }

    static const QStringList standbyOutputTypes;
    static const QStringList standbyInputTypes;

signals:
    void nmeaGroupReadyToBeSentOverUdp(NmeaGroupInfo group_info, bool to_internal_interface,
                                       QStringList destination_sfis);
    void nmeaGroupReadyToBeSentOverSerialPort(NmeaGroupInfo group_info);

public slots:
    void handleMessagesFromCuPorts(QStringList msg_list);
    void sendMessagesToCuPort(QStringList msg_list, int port);
    void logOutputMessageGroup(NmeaGroupInfo group_info);
    void handleReceivedNmeaList(NmeaGroupInfo group_info);
    void sendPreparedStandardNmeaMessageOverPort(QString type, QString complete_message, Port port,
                                                 bool to_connected_devices, QString id);
    void sendPreparedStandardNmeaMessageOverPort(QString type, QString complete_message, Port port,
                                                 bool to_connected_devices);
    void sendStandardNmeaMessageOfTypeOverPort(QString type, Port port, QString id);
    void sendStandardNmeaMessageOfTypeOverPort(QString type, Port port);
    void sendProprietaryNmeaList(QString data, QString formatter, QStringList destination_sfis);
    void sendProprietaryNmeaList(QString data, QString formatter);
    void sendProprietaryNmeaList(QString data);
    void sendPreparedStandardNmeaListWithCustomDestinationSFI(QString type, QList<QString> complete_messages,
                                                              Port port, QString id, QString destination_sfi);

    void handleReceivedNmeaListInStandby(NmeaGroupInfo nmea_group_info);
    void sendPreparedStandardNmeaMessageOverPortInStandby(QString type, QString complete_message, Port port,
                                                          bool to_connected_devices, QString id);
    void sendPreparedStandardNmeaMessageOverPortInStandby(QString type, QString complete_message, Port port,
                                                          bool to_connected_devices);
    void sendStandardNmeaMessageOfTypeOverPortInStandby(QString type, Port port, QString id);
    void sendStandardNmeaMessageOfTypeOverPortInStandby(QString type, Port port);
    void sendProprietaryNmeaListInStandby(QString data, QString formatter, QStringList destination_sfis);
    void sendProprietaryNmeaListInStandby(QString data, QString formatter);
    void sendProprietaryNmeaListInStandby(QString data);
    void sendPreparedStandardNmeaListWithCustomDestinationSFIInStandby(QString type, QList<QString> complete_messages,
                                                                       Port port, QString id,
                                                                       QString destination_sfi);

private slots:
    // Takes text replayed from a simulation data file; it does nothing with it.
    void simDataReceived(QString data);

private:
    // Shows the sentences in the monitor when it watches the port's output.
    void monitorOutput(const QStringList& sentences, int port);
    // "SRP" groups are network administration; UDP groups leave for the network, others for a serial port.
    void emitGroup(NmeaGroupInfo group, const QString& type, bool to_connected_devices,
                   const QStringList& destination_sfis);

    ExternalNmeaController* externalController;
    NmeaParserClass* parser;
    CommunicationForwardingController* forwardingController = nullptr;
};

#endif // NMEACONTROLLER_H
