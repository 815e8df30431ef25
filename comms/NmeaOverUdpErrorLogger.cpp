/*
 * Only configures the base class with its codes and parent; no behaviour is added here.
 */
#include "comms/NmeaOverUdpErrorLogger.h"

#include "comms/UdpErrorTypes.h"

NmeaOverUdpErrorLogger::NmeaOverUdpErrorLogger(QObject* parent)
    : UdpCodeErrorLogger(UdpUnusedError70, UdpHeaderError, UdpErrorSum,
                         {70, 71, 72, 73, 74, 75, 76, 77, 78, 79, -1, -1, -1, -1, -1}, parent)
{
}
