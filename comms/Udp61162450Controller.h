#ifndef UDP61162450CONTROLLER_H
#define UDP61162450CONTROLLER_H

#include <QHostAddress>
#include <QObject>

#include "comms/MulticastGroups.h"

class BinaryTransmissionController;
class EthernetInterfaces;
class NmeaOverUdpController;
class QUdpSocket;

// The IEC 61162-450 transport: the UDP sockets with their multicast groups and ports, the unit's NMEA group
// that follows the Group setting g (239.192.0.(g+1), port 60001+g), and the sentence-group and binary
// image controllers. Sockets are bound and joined by setNmeaGroupAddress only.
class Udp61162450Controller : public QObject
{
    Q_OBJECT
public:
    explicit Udp61162450Controller(EthernetInterfaces* interfaces);
    ~Udp61162450Controller() override;

    // Every socket asks for a receive buffer that holds a burst of datagrams; the system may grant less
    // (on Linux it is capped by net.core.rmem_max), which is taken as it is.
    static constexpr int requestedReceiveBufferBytes = 4 * 1024 * 1024;
    // The receive buffer the system reports for a bound socket (Linux reports twice what it granted);
    // 0 without socket or before it is bound.
    static int receiveBufferBytes(QUdpSocket* socket);

    // Sets the NMEA and local groups and the two binary groups, then binds and joins every socket.
    void setNmeaGroupAddress(const QString& address, quint16 port);

    NmeaOverUdpController* getNmeaOverUdpController() const { return nmeaOverUdpController; }
    BinaryTransmissionController* getBinaryTransmissionController() const { return binaryTransmission; }

    QUdpSocket* getNmeaLocalSocket() const { return nmeaLocalSocket; }
    QUdpSocket* getNmeaSocket() const { return nmeaSocket; }
    QUdpSocket* getBinaryLocalSocket() const { return binaryLocalSocket; }
    QUdpSocket* getBinarySocketForWindowsLogging() const { return binarySocketForWindowsLogging; }
    QUdpSocket* getNetworkAdministrationSocket() const { return networkAdministrationSocket; }

    const MulticastGroups& getGroups() const { return groups; }
    QHostAddress getBinaryLocalGroupAddress() const { return groups.binaryLocal; }
    quint16 getBinaryLocalGroupPort() const { return groups.binaryLocalPort; }
    QHostAddress getBinarySecondGroupAddress() const { return groups.binarySecond; }
    quint16 getBinarySecondGroupPort() const { return groups.binarySecondPort; }
    QHostAddress getNmeaGroupAddress() const { return groups.nmea; }
    quint16 getNmeaGroupPort() const { return groups.nmeaPort; }
    QHostAddress getLocalGroupAddress() const { return groups.local; }
    quint16 getLocalGroupSendPort() const { return groups.localSendPort; }
    quint16 getLocalGroupReceivePort() const { return groups.localReceivePort; }
    QHostAddress getAdministrationGroupAddress() const { return groups.administration; }
    quint16 getAdministrationGroupPort() const { return groups.administrationPort; }

    void setLocalGroupAddress(const QHostAddress& address) { groups.local = address; }
    void setLocalGroupSendPort(quint16 port) { groups.localSendPort = port; }
    void setLocalGroupReceivePort(quint16 port) { groups.localReceivePort = port; }

signals:
    void nmeaGroupChanged();

public slots:
    // Applies a changed Group setting; the same value again does nothing. Before any group address is set
    // the group is taken from 239.192.0.0.
    void updateNmeaGroup(int newGroup);
    void setMulticastInterfaces();

private:
    bool localLayout() const;
    void joinAllGroups();
    bool joinGroup(QUdpSocket* socket, const QHostAddress& group, quint16 port);
    void useInterface(QUdpSocket* socket);

    EthernetInterfaces* interfaces;
    QUdpSocket* nmeaLocalSocket = nullptr;
    QUdpSocket* nmeaSocket = nullptr;
    QUdpSocket* binaryLocalSocket = nullptr;
    QUdpSocket* binarySocketForWindowsLogging = nullptr;
    QUdpSocket* networkAdministrationSocket = nullptr;
    MulticastGroups groups;
    NmeaOverUdpController* nmeaOverUdpController;
    BinaryTransmissionController* binaryTransmission;
    bool groupApplied = false;
    int appliedGroup = -1;
};

#endif // UDP61162450CONTROLLER_H
