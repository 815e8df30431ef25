/*
 * Registers the HBT factory during static initialisation and sets up a new message's fields.
 */
#include "nmea/MsgHbt.h"

namespace {
const bool registeredHbt = NmeaMessage::registerStandardSentence(QStringLiteral("HBT"), &createNmeaMessage<MsgHbt>);
}

MsgHbt::MsgHbt(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("HBT"))
{
    initializeProperties(this);
}
