/*
 * Turns a port into its name, switching on the plain int so that a value outside 0..6, such as
 * toAdditionalPort(UDP) = 7, still gets a text.
 */
#include "comms/Port.h"

QString portToString(Port port)
{
    switch (static_cast<int>(port)) {
    case Serial_1: return QStringLiteral("Serial_1");
    case Serial_2: return QStringLiteral("Serial_2");
    case Serial_3: return QStringLiteral("Serial_3");
    case UDP: return QStringLiteral("UDP");
    case Add_Serial_1: return QStringLiteral("Add_Serial_1");
    case Add_Serial_2: return QStringLiteral("Add_Serial_2");
    case Add_Serial_3: return QStringLiteral("Add_Serial_3");
    default: return QStringLiteral("Undefined_port_string");
    }
}
