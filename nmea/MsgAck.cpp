/*
 * Registers the MsgAck factory under ACK during static initialisation; initializeProperties runs
 * once the field exists.
 */
#include "nmea/MsgAck.h"

namespace {
const bool registeredAck = NmeaMessage::registerStandardSentence(QStringLiteral("ACK"), &createNmeaMessage<MsgAck>);
}

MsgAck::MsgAck(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ACK"))
{
    initializeProperties(this);
}
