/*
 * Copies one field of a received sentence into a store property of its own, without
 * storeReceivedMessage, so the sentence's other fields are not taken.
 */
#include "nmea/HandlerDpt.h"

#include "nmea/MsgDpt.h"
#include "nmea/NmeaData.h"

HandlerDpt::HandlerDpt(QObject* parent)
    : NmeaHandler(NmeaData::instance(), QStringLiteral("DPT"), true, parent)
{
}

void HandlerDpt::handleReceivedMessage(NmeaMessage* message)
{
    auto* depth = qobject_cast<MsgDpt*>(message);
    if (!depth || depth->getTalker() != QLatin1String("II"))
        return;
    // An invalid depth leaves the earlier value standing.
    if (depth->DepthBlwTransducerMeters->isValid())
        NmeaData::instance()->DepthBlwTransducerMetersFromLOG->copyValueFrom(depth->DepthBlwTransducerMeters);
}
