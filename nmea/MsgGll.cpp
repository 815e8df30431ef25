/*
 * Registers the GLL factory during static initialisation and sets up a new message's fields.
 */
#include "nmea/MsgGll.h"

namespace {
const bool registeredGll = NmeaMessage::registerStandardSentence(QStringLiteral("GLL"), &createNmeaMessage<MsgGll>);
}

MsgGll::MsgGll(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("GLL"))
{
    initializeProperties(this);
}
