/*
 * Gathers communication error counts behind one shared object, with one counter object per port
 * and one for the datagram families. Calls are passed on to these, and the sums are worked out
 * afresh at each query. A sentence error on UDP is entered in both places, so a sum takes the UDP
 * share from one of them, not both.
 */
#include "comms/ErrorLogger.h"

#include "comms/NmeaErrorLogger.h"
#include "comms/Port.h"
#include "comms/SaturatedCount.h"
#include "comms/UdpErrorLogger.h"
#include "comms/UdpErrorTypes.h"

namespace {
const int sentenceTooLongType = 7;
}

ErrorLogger* ErrorLogger::instance()
{
    // Created at the first call and not deleted here, so the pointer stays usable while other
    // static objects are destroyed.
    static ErrorLogger* logger = new ErrorLogger;
    return logger;
}

ErrorLogger::ErrorLogger()
    : QObject(nullptr)
    , udpErrors(new UdpErrorLogger(this))
{
    // The reference to the pointer lets the loop fill the array itself; the parent owns each
    // logger.
    for (NmeaErrorLogger*& logger : portErrors)
        logger = new NmeaErrorLogger(this);
}

NmeaErrorLogger* ErrorLogger::portLogger(int port) const
{
    return port >= 0 && port < portCount ? portErrors[port] : nullptr;
}

void ErrorLogger::increaseNmeaOverUdpErrorCounter(int code)
{
    udpErrors->increaseNmeaOverUdpErrorCounter(code);
}

void ErrorLogger::increaseBinaryOverUdpErrorCounter(int code)
{
    udpErrors->increaseBinaryOverUdpErrorCounter(code);
}

void ErrorLogger::increaseNmeaErrorCounter(int type, int port)
{
    NmeaErrorLogger* logger = portLogger(port);
    if (!logger)
        return;
    logger->increaseErrorCounter(type);
    // The type is not checked here: on UDP, every type but 7 raises UdpSentenceError.
    if (port == UDP)
        udpErrors->increaseNmeaOverUdpErrorCounter(type == sentenceTooLongType ? UdpSentenceTooLongError
                                                                               : UdpSentenceError);
}

void ErrorLogger::resetAllCounters()
{
    udpErrors->resetCounters();
    for (NmeaErrorLogger* logger : portErrors)
        logger->resetCounters();
}

int ErrorLogger::getNmeaOverUdpErrorCount(int code) const
{
    return udpErrors->getNmeaOverUdpErrorCount(code);
}

int ErrorLogger::getBinaryOverUdpErrorCount(int code) const
{
    return udpErrors->getBinaryOverUdpErrorCount(code);
}

int ErrorLogger::getNmeaErrorCount(int type, int port) const
{
    const NmeaErrorLogger* logger = portLogger(port);
    return logger ? logger->getErrorCount(type) : -1;
}

int ErrorLogger::getNmeaOverUdpTotalErrorCount() const
{
    return udpErrors->getNmeaOverUdpTotalErrorCount();
}

int ErrorLogger::getBinaryOverUdpTotalErrorCount() const
{
    return udpErrors->getBinaryOverUdpTotalErrorCount();
}

int ErrorLogger::getUdpTotalErrorCount() const
{
    return udpErrors->getTotalErrorCount();
}

int ErrorLogger::getPortTotalErrorCount(int port) const
{
    const NmeaErrorLogger* logger = portLogger(port);
    return logger ? logger->getTotalErrorCount() : -1;
}

int ErrorLogger::getSerialPortsErrorCount(int type) const
{
    // Port 0 answers for all ports whether the type exists. Without this test three answers of -1
    // would add up to -3.
    if (portErrors[0]->getErrorCount(type) < 0)
        return -1;
    // Two counts near the largest int would overflow an int sum, so the addition is done in 64
    // bits and then limited.
    qint64 sum = 0;
    for (int port = 0; port < serialPortCount; ++port)
        sum += portErrors[port]->getErrorCount(type);
    return saturatedCount(sum);
}

int ErrorLogger::getAllPortsErrorCount(int type) const
{
    if (portErrors[0]->getErrorCount(type) < 0)
        return -1;
    return saturatedCount(qint64(getSerialPortsErrorCount(type)) + portErrors[UDP]->getErrorCount(type));
}

int ErrorLogger::getSerialPortsTotalErrorCount() const
{
    qint64 sum = 0;
    for (int port = 0; port < serialPortCount; ++port)
        sum += portErrors[port]->getTotalErrorCount();
    return saturatedCount(sum);
}

int ErrorLogger::getAllPortsTotalErrorCount() const
{
    // Takes UDP's sentence errors from its port logger, whereas
    // getSerialPortsAndUdpTotalErrorCount() takes the total of the datagram families.
    return saturatedCount(qint64(getSerialPortsTotalErrorCount()) + portErrors[UDP]->getTotalErrorCount());
}

int ErrorLogger::getSerialPortsAndUdpTotalErrorCount() const
{
    return saturatedCount(qint64(getSerialPortsTotalErrorCount()) + getUdpTotalErrorCount());
}
