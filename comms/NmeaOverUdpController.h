#ifndef NMEAOVERUDPCONTROLLER_H
#define NMEAOVERUDPCONTROLLER_H

#include <QByteArrayList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include "comms/NmeaGroupInfo.h"

class NmeaInputBuffer;
class NmeaOutputBuffer;

// Sentence groups to and from IEC 61162-450 sentence datagrams. Outgoing groups are numbered 1..99, their
// lines counted 1..999 per line channel (the multicast group they go to), packed into datagrams of at most
// 1460 bytes, and "ptlvsetup" groups kept for resend until acknowledged. Received datagrams are either
// acknowledgements, applied to the kept groups, or data for the input buffer, whose settings datagrams
// are answered with "ptlvack" and the message tag.
class NmeaOverUdpController : public QObject
{
    Q_OBJECT
public:
    NmeaOverUdpController(int administrationChannel, int externalChannel, int internalChannel);

    void setLineChannels(int externalChannel, int internalChannel);
    NmeaInputBuffer* getInputBuffer() const { return inputBuffer; }
    NmeaOutputBuffer* getOutputBuffer() const { return outputBuffer; }
    int getExternalChannel() const { return externalChannel; }
    int nextGroupNumber();

signals:
    void sendDatagrams(QByteArrayList sending_packets, bool to_internal_interface);
    void sendNetworkAdministrationDatagrams(QByteArrayList sending_packets);

public slots:
    // A sentence whose line cannot fit into one datagram refuses the whole group: nothing is sent or kept,
    // and no group number or line count is used up.
    void packUdp(const QStringList& messages, MessageType message_is_for_internal_communication,
                 bool to_internal_interface, const QString& text_tag, const QStringList& dest_sfi = QStringList(),
                 const QString& source_sfi = QString());
    void packSerializedString(const NmeaGroupInfo& message, bool to_connected_devices,
                              const QStringList& destination_sfis = QStringList());
    void processReceivedDatagram(const QByteArray& datagram, bool message_is_from_internal_communication,
                                 bool from_internal_interface);
    void acknowledgeAlreadySentDatagram(const QString& msg_tag, const QString& s_sfi);

private slots:
    void sendAck(const QString& msg_tag, const QString& s_sfi);

private:
    int channelOf(MessageType type) const;

    int groupNumber = 0;
    QMap<int, int> lineCounters;
    int currentLineCount = 0;
    int externalChannel;
    int internalChannel;
    int administrationChannel;
    NmeaInputBuffer* inputBuffer;
    NmeaOutputBuffer* outputBuffer;
};

#endif // NMEAOVERUDPCONTROLLER_H
