#include "nmea/HandlerPtlvPair.h"

#include "data/ESDataClass.h"

HandlerPtlvPair::HandlerPtlvPair(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("PAIR"), false, parent, true)
{
}

void HandlerPtlvPair::sendPairRequest()
{
    ESDataClass::instance()->initReceivedTimestampHashes();
    emit aboutToSendPairMsg();
}
