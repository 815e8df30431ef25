/*
 * Turns a received acknowledgement of a pairing request into a call on the PTLV PAIR handler. The
 * message type, the destination and the acknowledged type are checked first, and a mismatch in one
 * of them ends the handling without effect.
 */
#include "nmea/HandlerPtlvSfiAck.h"

#include "comms/ListOfSfisOnNetwork.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/MsgPtlvSfiAck.h"
#include "nmea/NmeaHandlerContainer.h"

HandlerPtlvSfiAck::HandlerPtlvSfiAck(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SFIACK"), false, parent, true)
{
    addPort(UDP);
}

void HandlerPtlvSfiAck::handleReceivedMessage(NmeaMessage* message)
{
    auto* acknowledgement = qobject_cast<MsgPtlvSfiAck*>(message);
    if (!acknowledgement || acknowledgement->DestinationSfi->value() != ListOfSfisOnNetwork::instance()->getLocalSfi()
        || acknowledgement->MessageTypeToAck->value() != QLatin1String("PAIR"))
        return;
    auto* pairing = qobject_cast<HandlerPtlvPair*>(
        NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"), QStringLiteral("PAIR")));
    if (!pairing)
        return;
    // The match is exact and case-sensitive, so another text, an empty one included, acknowledges
    // nothing.
    const QString description = acknowledgement->OptionalDescription->value();
    if (description == QLatin1String("P"))
        pairing->setPairAcknowledged();
    else if (description == QLatin1String("U"))
        pairing->setUnpairAcknowledged();
}
