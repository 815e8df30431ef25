/*
 * Keeps one saturating counter for each sentence error type, with type 1 in slot 0.
 */
#include "comms/NmeaErrorLogger.h"

#include "comms/SaturatedCount.h"

NmeaErrorLogger::NmeaErrorLogger(QObject* parent)
    : QObject(parent)
{
}

void NmeaErrorLogger::increaseErrorCounter(int type)
{
    if (type >= 1 && type <= typeCount)
        raiseSaturated(counters[type - 1]);
}

int NmeaErrorLogger::getErrorCount(int type) const
{
    return type >= 1 && type <= typeCount ? counters[type - 1] : -1;
}

int NmeaErrorLogger::getTotalErrorCount() const
{
    // Summed in 64 bits because eight full counters give 17179869176, far beyond an int, before
    // the total is capped.
    qint64 total = 0;
    for (int count : counters)
        total += count;
    return saturatedCount(total);
}

void NmeaErrorLogger::resetCounters()
{
    for (int& count : counters)
        count = 0;
}
