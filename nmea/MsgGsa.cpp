/*
 * Registers the GSA factory during static initialisation and sets up a new message's fields.
 */
#include "nmea/MsgGsa.h"

namespace {
const bool registeredGsa = NmeaMessage::registerStandardSentence(QStringLiteral("GSA"), &createNmeaMessage<MsgGsa>);
}

MsgGsa::MsgGsa(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("GSA"))
{
    initializeProperties(this);
}
