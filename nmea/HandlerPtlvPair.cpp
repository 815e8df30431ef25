#include "nmea/HandlerPtlvPair.h"

#include "data/ESDataClass.h"

HandlerPtlvPair::HandlerPtlvPair(QObject* parent)
    : NmeaHandler(parent)
{
}

void HandlerPtlvPair::sendPairRequest()
{
    ESDataClass::instance()->initReceivedTimestampHashes();
    emit aboutToSendPairMsg();
}
