#ifndef SOCKETINTERFACE_H
#define SOCKETINTERFACE_H

#include <QByteArrayList>
#include <QHostAddress>
#include <QObject>

#include "comms/MulticastGroups.h"

class CommunicationForwardingController;
class ErrorLogger;
class QTimer;
class QUdpSocket;
class Udp61162450Controller;

// The socket layer of the IEC 61162-450 transport. Reads every datagram of the transport's sockets,
// checks sentence datagrams (size, header, TAG blocks, addressing and source) and binary image datagrams
// (size, source), counts and logs what it rejects and emits what it accepts; writes outgoing datagrams to
// the right socket and group. A 550 ms check ("jamTimer") reads sockets whose notification has stalled.
//
// A read takes at most maxDatagramsPerRead datagrams, and so does each read of the start-up discard, which
// ends at the first read that leaves its socket empty; the rest stay in the socket, whose notification
// comes again at the next turn of the event loop. A flood faster than the reads thus cannot keep the thread
// in one read (and its watchdog unkicked): it fills the socket's buffer, where the system drops what no
// longer fits. While a flood outruns the start-up discard, the discard goes on, and nothing of it is read.
class socketInterface : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxDatagramsPerRead = 256;

    explicit socketInterface(Udp61162450Controller* transport);

    void setReadingEnabled(bool enabled) { readingEnabled = enabled; }
    bool isReadingEnabled() const { return readingEnabled; }
    void setCommunicationForwardingController(CommunicationForwardingController* controller) { forwarding = controller; }
    // The checks of one sentence datagram as read from a socket; emits recievedMessage for one that passes.
    void examineSentenceDatagram(QByteArray& datagram, bool fromInternalInterface);
    // The checks of one image datagram as read from a socket, with the first connected SFI of the read;
    // emits recievedBinaryMessage for one that passes.
    void examineBinaryDatagram(const QByteArray& datagram, const QString& firstConnected);

signals:
    void recievedMessage(QByteArray datagram, bool message_is_from_internal_communication, bool from_internal_interface);
    void recievedBinaryMessage(QByteArray datagram);

public slots:
    // A slot whose socket is absent writes nothing and returns false; so does a failed write, which stops
    // the list.
    bool sendBinaryDatagrams(const QByteArrayList& sending_packets, bool send_over_internal_interface);
    bool sendNmeaDatagrams(const QByteArrayList& sending_packets, bool to_internal_interface);
    bool sendNetworkAdministrationDatagrams(const QByteArrayList& sending_packets);
    // Without a socket, the sender of the signal.
    void processPendingDatagrams(QUdpSocket* udp_socket = nullptr);
    void processPendingBinaryDatagrams(QUdpSocket* udp_binary_socket = nullptr);
    void updateNmeaGroup();
    // Copies the groups, makes the next read of a sentence socket discard its backlog and connects the
    // read notifications.
    void init();

private slots:
    void checkForJammedSockets();

private:
    enum Stall { BinaryLocalStall, BinarySecondStall, NmeaStall, NmeaLocalStall, AdministrationStall, StallCount };

    bool keptBySourceFilter(const QByteArray& datagram, bool proprietary, bool fromInternalInterface);
    void reportDropped(const QByteArray& datagram, bool proprietary);
    void countAndLog(int code, const QString& text);
    bool writeAll(QUdpSocket* socket, const QByteArrayList& datagrams, const QHostAddress& group, quint16 port);
    bool hasOwnLocalSocket() const;
    bool* stallFlagOf(QUdpSocket* socket);
    void checkSocket(QUdpSocket* socket, Stall stall, const char* marker, bool binary);

    QTimer* jamTimer;
    bool stalled[StallCount] = {false, false, false, false, false};
    MulticastGroups groups; // as the transport had them at init; the NMEA part follows updateNmeaGroup
    Udp61162450Controller* transport;
    QUdpSocket* nmeaSocket;
    QUdpSocket* nmeaLocalSocket;
    QUdpSocket* networkAdministrationSocket;
    QUdpSocket* binaryLocalSocket;
    QUdpSocket* binarySocketForWindowsLogging;
    CommunicationForwardingController* forwarding = nullptr;
    ErrorLogger* errors;
    int lastErrorCode = 0;
    bool flushPending = false;
    bool readingEnabled = false;
};

#endif // SOCKETINTERFACE_H
