/*
 * Registers the ROT factory during static initialisation; the constructor then builds both
 * declared fields.
 */
#include "nmea/MsgRot.h"

namespace {
const bool registeredRot = NmeaMessage::registerStandardSentence(QStringLiteral("ROT"), &createNmeaMessage<MsgRot>);
}

MsgRot::MsgRot(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ROT"))
{
    initializeProperties(this);
}
