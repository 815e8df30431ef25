/*
 * Passes error counts to two family loggers and joins their answers into common totals and report
 * lists. Each counter call goes to the logger of its family; the sums and lists are computed from
 * both on request, so no count is stored here. The loggers are children of this object.
 */
#include "comms/UdpErrorLogger.h"

#include "comms/BinaryOverUdpErrorLogger.h"
#include "comms/NmeaOverUdpErrorLogger.h"
#include "comms/SaturatedCount.h"

namespace {
const int sentenceCodesInReport = 10;
const int binaryCodesInReport = 5;
}

UdpErrorLogger::UdpErrorLogger(QObject* parent)
    : QObject(parent)
    , nmeaOverUdp(new NmeaOverUdpErrorLogger(this))
    , binaryOverUdp(new BinaryOverUdpErrorLogger(this))
{
}

void UdpErrorLogger::increaseNmeaOverUdpErrorCounter(int code)
{
    nmeaOverUdp->increaseErrorCounter(code);
}

void UdpErrorLogger::increaseBinaryOverUdpErrorCounter(int code)
{
    binaryOverUdp->increaseErrorCounter(code);
}

int UdpErrorLogger::getNmeaOverUdpErrorCount(int code) const
{
    return nmeaOverUdp->getErrorCount(code);
}

int UdpErrorLogger::getBinaryOverUdpErrorCount(int code) const
{
    return binaryOverUdp->getErrorCount(code);
}

int UdpErrorLogger::getNmeaOverUdpTotalErrorCount() const
{
    return nmeaOverUdp->getTotalErrorCount();
}

int UdpErrorLogger::getBinaryOverUdpTotalErrorCount() const
{
    return binaryOverUdp->getTotalErrorCount();
}

int UdpErrorLogger::getTotalErrorCount() const
{
    // Widened before adding, because both totals can already be the largest int.
    return saturatedCount(qint64(getNmeaOverUdpTotalErrorCount()) + getBinaryOverUdpTotalErrorCount());
}

QList<int> UdpErrorLogger::getErrorTypesList() const
{
    // The same cuts are made in getErrorCountsList, so that entry i of the counts belongs to entry
    // i of the types; changing one cut means changing the other.
    return nmeaOverUdp->getErrorTypes().mid(0, sentenceCodesInReport)
           + binaryOverUdp->getErrorTypes().mid(binaryOverUdp->getErrorTypes().size() - binaryCodesInReport);
}

QList<int> UdpErrorLogger::getErrorCountsList() const
{
    const QList<int> binaryCounts = binaryOverUdp->getErrorCounts();
    return nmeaOverUdp->getErrorCounts().mid(0, sentenceCodesInReport)
           + binaryCounts.mid(binaryCounts.size() - binaryCodesInReport);
}

void UdpErrorLogger::resetCounters()
{
    nmeaOverUdp->resetCounters();
    binaryOverUdp->resetCounters();
}
