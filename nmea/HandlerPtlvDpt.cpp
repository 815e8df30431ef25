/*
 * Hands the store of channel 1 to the base class and appends that of channel 2, so one handler
 * covers both.
 */
#include "nmea/HandlerPtlvDpt.h"

#include "nmea/NmeaData.h"
#include "nmea/PtlvDptData.h"

HandlerPtlvDpt::HandlerPtlvDpt(QObject* parent)
    : NmeaMultiObjectHandler({NmeaData::instance()->getPtlvDptData(1)}, QStringLiteral("DPT"), true, parent, true,
                             false)
{
    appendStore(NmeaData::instance()->getPtlvDptData(2));
}

void HandlerPtlvDpt::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
}
