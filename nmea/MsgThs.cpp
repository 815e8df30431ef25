/*
 * Adds THS to the standard sentences at start-up; constructing one builds its fields.
 */
#include "nmea/MsgThs.h"

namespace {
const bool registeredThs = NmeaMessage::registerStandardSentence(QStringLiteral("THS"), &createNmeaMessage<MsgThs>);
}

MsgThs::MsgThs(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("THS"))
{
    initializeProperties(this);
}
