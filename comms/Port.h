#ifndef PORT_H
#define PORT_H

#include <QMetaType>
#include <QString>

// The NMEA ports of a unit: three serial lines, the network, and the serial lines' second identity
// used by the forwarding settings.
enum Port : int {
    Serial_1 = 0,
    Serial_2 = 1,
    Serial_3 = 2,
    UDP = 3,
    Add_Serial_1 = 4,
    Add_Serial_2 = 5,
    Add_Serial_3 = 6
};

QString portToString(Port port);
inline Port toAdditionalPort(Port port) { return static_cast<Port>(static_cast<int>(port) + 4); }
inline Port fromAdditionalPort(Port port) { return static_cast<Port>(static_cast<int>(port) - 4); }

Q_DECLARE_METATYPE(Port)

#endif // PORT_H
