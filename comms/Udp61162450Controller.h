#ifndef UDP61162450CONTROLLER_H
#define UDP61162450CONTROLLER_H

#include <QHostAddress>
#include <QObject>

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

    // Sets the NMEA and local groups and the two binary groups, then binds and joins every socket.
    void setNmeaGroupAddress(const QString& address, quint16 port);

    NmeaOverUdpController* getNmeaOverUdpController() const { return nmeaOverUdpController; }
    BinaryTransmissionController* getBinaryTransmissionController() const { return binaryTransmission; }

    QUdpSocket* getNmeaLocalSocket() const { return nmeaLocalSocket; }
    QUdpSocket* getNmeaSocket() const { return nmeaSocket; }
    QUdpSocket* getBinaryLocalSocket() const { return binaryLocalSocket; }
    QUdpSocket* getBinarySocketForWindowsLogging() const { return binarySocketForWindowsLogging; }
    QUdpSocket* getNetworkAdministrationSocket() const { return networkAdministrationSocket; }

    QHostAddress getBinaryLocalGroupAddress() const { return binaryLocalGroup; }
    quint16 getBinaryLocalGroupPort() const { return binaryLocalPort; }
    QHostAddress getBinarySecondGroupAddress() const { return binarySecondGroup; }
    quint16 getBinarySecondGroupPort() const { return binarySecondPort; }
    QHostAddress getNmeaGroupAddress() const { return nmeaGroup; }
    quint16 getNmeaGroupPort() const { return nmeaPort; }
    QHostAddress getLocalGroupAddress() const { return localGroup; }
    quint16 getLocalGroupSendPort() const { return localSendPort; }
    quint16 getLocalGroupReceivePort() const { return localReceivePort; }
    QHostAddress getAdministrationGroupAddress() const { return administrationGroup; }
    quint16 getAdministrationGroupPort() const { return administrationPort; }

    void setLocalGroupAddress(const QHostAddress& address) { localGroup = address; }
    void setLocalGroupSendPort(quint16 port) { localSendPort = port; }
    void setLocalGroupReceivePort(quint16 port) { localReceivePort = port; }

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
    QHostAddress binaryLocalGroup;
    quint16 binaryLocalPort = 0;
    QHostAddress binarySecondGroup;
    quint16 binarySecondPort = 0;
    QHostAddress nmeaGroup;
    quint16 nmeaPort = 0;
    QHostAddress localGroup;
    quint16 localSendPort = 0;
    quint16 localReceivePort = 0;
    QHostAddress administrationGroup;
    quint16 administrationPort = 0;
    NmeaOverUdpController* nmeaOverUdpController;
    BinaryTransmissionController* binaryTransmission;
    bool groupApplied = false;
    int appliedGroup = -1;
};

#endif // UDP61162450CONTROLLER_H
