#ifndef NMEAGROUPINFO_H
#define NMEAGROUPINFO_H

#include <QString>
#include <QStringList>

#include "comms/Port.h"

// What kind of sentence group travels: proprietary transfer between the units, network administration
// ("SRP"), or any other standard sentences.
enum MessageType : int {
    InternalCommunication = 0,
    NetworkAdministration = 1,
    ExternalCommunication = 2
};

// The sentences of one group, in order, with the tag (source SFI), the destination SFIs, the kind of
// group and the port it came from or goes to. A plain value; copies are independent.
class NmeaGroupInfo
{
public:
    NmeaGroupInfo(const QStringList& messages, Port port);
    NmeaGroupInfo(const QString& tag, const QStringList& destinationSfis, const QStringList& messages, Port port,
                  MessageType type);

    QStringList getMessages() const { return messages; }
    void setMessages(const QStringList& sentences) { messages = sentences; }
    int messageCount() const { return messages.size(); }
    // Does nothing for an index outside the list.
    void removeMessage(int index);

    QString getTag() const { return tag; }
    void setTag(const QString& text) { tag = text; }

    QStringList getDestinationSfis() const { return destinationSfis; }
    void setDestinationSfis(const QStringList& sfis) { destinationSfis = sfis; }

    MessageType getMessageType() const { return messageType; }
    void setMessageType(MessageType type) { messageType = type; }
    bool isInternalCommunication() const { return messageType == InternalCommunication; }
    bool isNetworkAdministration() const { return messageType == NetworkAdministration; }
    bool isExternalCommunication() const { return messageType == ExternalCommunication; }

    Port getPort() const { return port; }
    void setPort(Port value) { port = value; }
    QString getPortName() const { return portToString(port); }

private:
    QStringList messages;
    QString tag;
    QStringList destinationSfis;
    MessageType messageType;
    Port port;
};

#endif // NMEAGROUPINFO_H
