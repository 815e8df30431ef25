#ifndef MULTICASTGROUPS_H
#define MULTICASTGROUPS_H

#include <QHostAddress>

// The multicast groups and ports of the IEC 61162-450 transport: the unit's NMEA group, the local group (whose
// send and receive ports differ in the local-network layout), the two binary groups and the network
// administration group.
struct MulticastGroups {
    QHostAddress nmea;
    quint16 nmeaPort = 0;
    QHostAddress local;
    quint16 localSendPort = 0;
    quint16 localReceivePort = 0;
    QHostAddress binaryLocal;
    quint16 binaryLocalPort = 0;
    QHostAddress binarySecond;
    quint16 binarySecondPort = 0;
    QHostAddress administration;
    quint16 administrationPort = 0;
};

#endif // MULTICASTGROUPS_H
