/*
 * Registers the HDT factory during static initialisation and sets up a new message's fields.
 */
#include "nmea/MsgHdt.h"

namespace {
const bool registeredHdt = NmeaMessage::registerStandardSentence(QStringLiteral("HDT"), &createNmeaMessage<MsgHdt>);
}

MsgHdt::MsgHdt(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("HDT"))
{
    initializeProperties(this);
}
