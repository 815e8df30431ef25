/*
 * Creates the unit's UDP sockets, works out their multicast groups and ports, and binds and joins
 * them. updateNmeaGroup turns a group number into an address and port, setNmeaGroupAddress fills
 * the shared groups record from them, and joinAllGroups hands its entries to joinGroup and then
 * sets the sending interfaces. The object name of a socket steers behaviour: one containing
 * "Local" uses the secondary Ethernet interface, any other the primary. nmeaLocalSocket and
 * nmeaSocket may be one object, so what is done to one can change the other.
 */
#include "comms/Udp61162450Controller.h"

#include <QDebug>
#include <QNetworkInterface>
#include <QUdpSocket>

#include "comms/BinaryTransmissionController.h"
#include "comms/NmeaOverUdpController.h"
#include "core/EthInterfaceData.h"
#include "core/EthernetInterfaces.h"
#include "core/SystemInformation.h"

namespace {
const QString groupPrefix = QStringLiteral("239.192.0.");
const quint16 firstGroupPort = 60001;
// The groups MISC to PROP of the Group setting.
const int groupCount = 8;
const quint16 portBase = 60000;
const QHostAddress binaryLocalAddress(QStringLiteral("239.192.0.24"));
const quint16 binaryLocalGroupPort = 60024;
const QHostAddress binarySecondAddress(QStringLiteral("239.192.0.23"));
const quint16 binarySecondGroupPort = 60023;
const QHostAddress administrationAddress(QStringLiteral("239.192.0.56"));
const quint16 administrationGroupPort = 60056;
const QHostAddress localLayoutAddress(QStringLiteral("239.192.0.9"));
const quint16 localLayoutLowPort = 60009;
const quint16 localLayoutHighPort = 60010;
const int externalChannelAtStart = 5;
const int internalChannelAtStart = 10;

bool isEchosounder(const SystemInformation* identity)
{
    return identity->isHdx100 || identity->isHdx200 || identity->isHdx300;
}

QUdpSocket* namedSocket(const QString& name, QObject* parent)
{
    auto* socket = new QUdpSocket(parent);
    socket->setObjectName(name);
    return socket;
}

int lastByte(const QHostAddress& address)
{
    return int(address.toIPv4Address() & 0xFF);
}
}

Udp61162450Controller::Udp61162450Controller(EthernetInterfaces* interfaces)
    : QObject(nullptr)
    , interfaces(interfaces)
{
    const SystemInformation* identity = SystemInformation::instance();
    const bool onLinux = !identity->isWindows;
    nmeaSocket = namedSocket(QStringLiteral("nmeaSocket"), this);
    if (identity->localLinkMode && onLinux) {
        if (identity->isSoftwareJB) {
            nmeaLocalSocket = namedSocket(QStringLiteral("nmeaLocalSocket"), this);
        } else {
            // One socket serves both roles here, and the new name matters: it contains "Local", so
            // joinGroup and useInterface put the socket on the secondary interface.
            nmeaLocalSocket = nmeaSocket;
            nmeaLocalSocket->setObjectName(QStringLiteral("nmeaLocalSocket"));
        }
    } else {
        nmeaLocalSocket = nmeaSocket;
    }
    binaryLocalSocket = namedSocket(QStringLiteral("binaryLocalSocket"), this);
    if (!(identity->isSoftwareCU && onLinux))
        binarySocketForWindowsLogging = namedSocket(QStringLiteral("binarySocketForWindowsLogging"), this);
    // In the local layout this pointer stays null; joinGroup and useInterface both accept a null
    // socket.
    if (!localLayout())
        networkAdministrationSocket = namedSocket(QStringLiteral("networkAdministrationSocket"), this);
    groups.administration = administrationAddress;
    groups.administrationPort = administrationGroupPort;
    // 60056 - 60000 passes 56, which is also the last byte of the administration address.
    nmeaOverUdpController = new NmeaOverUdpController(administrationGroupPort - portBase, externalChannelAtStart,
                                                      internalChannelAtStart);
    binaryTransmission = new BinaryTransmissionController;
}

Udp61162450Controller::~Udp61162450Controller()
{
    // Neither controller was given a parent, so both are deleted here, while the sockets are
    // children of this object and go with it.
    delete nmeaOverUdpController;
    delete binaryTransmission;
}

// The local-network layout of a control unit: its NMEA socket serves the local group only.
bool Udp61162450Controller::localLayout() const
{
    const SystemInformation* identity = SystemInformation::instance();
    return identity->localLinkMode && identity->isSoftwareCU;
}

void Udp61162450Controller::setNmeaGroupAddress(const QString& address, quint16 port)
{
    const SystemInformation* identity = SystemInformation::instance();
    groups.nmea = QHostAddress(address);
    groups.nmeaPort = port;
    groups.local = groups.nmea;
    groups.localSendPort = groups.localReceivePort = port;
    if (identity->localLinkMode && !identity->isWindows) {
        groups.local = localLayoutAddress;
        // The two ends of the local link mirror each other: a unit with isSoftwareJB sends to
        // 60009 and listens on 60010, the other kind sends to 60010 and listens on 60009.
        if (identity->isSoftwareJB) {
            groups.localSendPort = localLayoutLowPort;
            groups.localReceivePort = localLayoutHighPort;
        } else {
            groups.localSendPort = localLayoutHighPort;
            groups.localReceivePort = localLayoutLowPort;
            // The address passed in gives way to the local group, and the NMEA port becomes the
            // send port 60010.
            groups.nmea = groups.local;
            groups.nmeaPort = localLayoutHighPort;
        }
    }
    groups.binaryLocal = binaryLocalAddress;
    groups.binaryLocalPort = binaryLocalGroupPort;
    groups.binarySecond = binarySecondAddress;
    groups.binarySecondPort = binarySecondGroupPort;
    joinAllGroups();
}

void Udp61162450Controller::joinAllGroups()
{
    const SystemInformation* identity = SystemInformation::instance();
    if (isEchosounder(identity))
        joinGroup(binaryLocalSocket, groups.binaryLocal, groups.binaryLocalPort);
    if (!localLayout()) {
        joinGroup(nmeaSocket, groups.nmea, groups.nmeaPort);
        joinGroup(networkAdministrationSocket, groups.administration, groups.administrationPort);
    }
    // When both pointers name one socket, this join closes any binding made above, so the local
    // receive port is the one that remains.
    if (identity->localLinkMode)
        joinGroup(nmeaLocalSocket, groups.local, groups.localReceivePort);
    if (binarySocketForWindowsLogging)
        joinGroup(binarySocketForWindowsLogging, groups.binarySecond, groups.binarySecondPort);
    // Comes last because a multicast interface can be set only on a bound socket, and joinGroup
    // has just bound them anew.
    setMulticastInterfaces();
}

bool Udp61162450Controller::joinGroup(QUdpSocket* socket, const QHostAddress& group, quint16 port)
{
    if (!socket)
        return false;
    // A bound socket cannot be bound again; closing it also leaves the old group, so after a group
    // change the former one is no longer received.
    if (socket->state() == QAbstractSocket::BoundState)
        socket->close();
    // Joining an IPv4 group needs a socket bound to AnyIPv4, not to the dual-mode Any; sharing
    // lets several sockets hold the same port.
    if (!socket->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    // Set after bind(), since before it Qt has no system socket to apply the option to.
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, requestedReceiveBufferBytes);
    const bool local = socket->objectName().contains(QLatin1String("Local"));
    EthInterfaceData* record = local ? interfaces->getSecondaryInterface() : interfaces->getPrimaryInterface();
    QNetworkInterface* networkInterface = record ? record->getNetworkInterface() : nullptr;
    // Without a valid interface record the system picks the interface for the group.
    const bool joined = networkInterface && networkInterface->isValid()
        ? socket->joinMulticastGroup(group, *networkInterface)
        : socket->joinMulticastGroup(group);
    qDebug().noquote() << "Socket: " + socket->objectName() << "Address: " + group.toString()
                       << "Port: " + QString::number(port)
                       << "Interface: " + (networkInterface ? networkInterface->humanReadableName() : QString())
                       << " ---- " << (joined ? QStringLiteral("JOIN MULTICAST OK!")
                                             : QStringLiteral("Error! ") + socket->errorString());
    // Outside Windows the sending socket decides on loopback: what a "Local" socket sends also
    // reaches receivers on this host, what the others send does not.
    if (!SystemInformation::instance()->isWindows)
        socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, local ? 1 : 0);
    return joined;
}

int Udp61162450Controller::receiveBufferBytes(QUdpSocket* socket)
{
    if (!socket || socket->state() != QAbstractSocket::BoundState)
        return 0;
    return qMax(0, socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt());
}

void Udp61162450Controller::useInterface(QUdpSocket* socket)
{
    if (!socket)
        return;
    const bool local = socket->objectName().contains(QLatin1String("Local"));
    EthInterfaceData* record = local ? interfaces->getSecondaryInterface() : interfaces->getPrimaryInterface();
    QNetworkInterface* networkInterface = record ? record->getNetworkInterface() : nullptr;
    if (networkInterface && networkInterface->isValid())
        socket->setMulticastInterface(*networkInterface);
}

void Udp61162450Controller::setMulticastInterfaces()
{
    const SystemInformation* identity = SystemInformation::instance();
    if (isEchosounder(identity))
        useInterface(binaryLocalSocket);
    if (identity->localLinkMode)
        useInterface(nmeaLocalSocket);
    if (!localLayout()) {
        useInterface(nmeaSocket);
        useInterface(networkAdministrationSocket);
    }
    useInterface(binarySocketForWindowsLogging);
}

void Udp61162450Controller::updateNmeaGroup(int newGroup)
{
    // A received Group outside the eight names no group address: the unit stays where it can be reached.
    if (newGroup < 0 || newGroup >= groupCount) {
        qDebug().noquote() << QStringLiteral("NMEA group %1 is none of the groups 0 to %2, the group is kept")
                                  .arg(newGroup)
                                  .arg(groupCount - 1);
        return;
    }
    if (groupApplied && newGroup == appliedGroup)
        return;
    groupApplied = true;
    appliedGroup = newGroup;
    const QString current = groups.nmea.protocol() == QAbstractSocket::IPv4Protocol ? groups.nmea.toString()
                                                                                   : groupPrefix + QLatin1Char('0');
    const QString address = current.left(current.lastIndexOf(QLatin1Char('.')) + 1) + QString::number(newGroup + 1);
    setNmeaGroupAddress(address, quint16(firstGroupPort + newGroup));
    // Needs the groups record filled by the call above: for group 2 the arguments are 3 and 3, or
    // 3 and 9 when the local group is 239.192.0.9.
    nmeaOverUdpController->setLineChannels(newGroup + 1, lastByte(groups.local));
    emit nmeaGroupChanged();
}
