/*
 * Counts errors by code in an array indexed by the distance from the first code; the sum code's
 * own slot stays 0 and its value is added up from the others.
 */
#include "comms/UdpCodeErrorLogger.h"

#include "comms/SaturatedCount.h"

UdpCodeErrorLogger::UdpCodeErrorLogger(int firstCode, int lastCode, int sumCode, const QList<int>& codeList,
                                       QObject* parent)
    : QObject(parent)
    , firstCode(firstCode)
    , sumCode(sumCode)
    , counters(lastCode - firstCode + 1, 0)
    , codeList(codeList)
{
}

bool UdpCodeErrorLogger::isCounted(int code) const
{
    return code >= firstCode && code < firstCode + counters.size() && code != sumCode;
}

void UdpCodeErrorLogger::increaseErrorCounter(int code)
{
    lastErrorType = code;
    // Subclasses are told before the count goes up, and also of codes that have no counter.
    errorCounted(code);
    if (isCounted(code))
        raiseSaturated(counters[code - firstCode]);
}

void UdpCodeErrorLogger::errorCounted(int)
{
}

int UdpCodeErrorLogger::getErrorCount(int code) const
{
    if (code == sumCode)
        return getTotalErrorCount();
    return isCounted(code) ? counters.at(code - firstCode) : -1;
}

int UdpCodeErrorLogger::getTotalErrorCount() const
{
    // Added in 64 bits, since a few counts near the largest int would overflow an int.
    qint64 total = 0;
    for (int count : counters)
        total += count;
    return saturatedCount(total);
}

QList<int> UdpCodeErrorLogger::getErrorCounts() const
{
    QList<int> counts;
    for (int code : codeList)
        counts.append(getErrorCount(code));
    return counts;
}

void UdpCodeErrorLogger::resetCounters()
{
    counters.fill(0);
}
