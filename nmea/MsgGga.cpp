/*
 * Registers the GGA factory during static initialisation and sets up a new message's fields.
 */
#include "nmea/MsgGga.h"

namespace {
const bool registeredGga = NmeaMessage::registerStandardSentence(QStringLiteral("GGA"), &createNmeaMessage<MsgGga>);
}

MsgGga::MsgGga(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("GGA"))
{
    initializeProperties(this);
}
