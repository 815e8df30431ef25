/*
 * Registers the MsgArc factory under ARC during static initialisation and initialises the
 * properties after construction.
 */
#include "nmea/MsgArc.h"

namespace {
const bool registeredArc = NmeaMessage::registerStandardSentence(QStringLiteral("ARC"), &createNmeaMessage<MsgArc>);
}

MsgArc::MsgArc(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ARC"))
{
    initializeProperties(this);
}
