/*
 * Gives the code-counting base class the error codes for binary datagrams and prints a code to the
 * debug stream when errorCounted receives it.
 */
#include "comms/BinaryOverUdpErrorLogger.h"

#include <QDebug>

#include "comms/UdpErrorTypes.h"

BinaryOverUdpErrorLogger::BinaryOverUdpErrorLogger(QObject* parent)
    : UdpCodeErrorLogger(BinaryImageSizeError, BinaryErrorSum, BinaryErrorSum,
                         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 80, 81, 82, 83, 84}, parent)
{
}

void BinaryOverUdpErrorLogger::errorCounted(int code)
{
    qDebug().nospace() << "Binary over udp error type: " << code;
}
