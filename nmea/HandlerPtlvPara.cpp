/*
 * Overrides reception with an empty body, so a PARA sentence has no effect here.
 */
#include "nmea/HandlerPtlvPara.h"

HandlerPtlvPara::HandlerPtlvPara(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("PARA"), false, parent, true)
{
}

void HandlerPtlvPara::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
}
