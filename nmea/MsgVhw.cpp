/*
 * Enters VHW in the sentence registry at start-up; its constructor builds eight fields.
 */
#include "nmea/MsgVhw.h"

namespace {
const bool registeredVhw = NmeaMessage::registerStandardSentence(QStringLiteral("VHW"), &createNmeaMessage<MsgVhw>);
}

MsgVhw::MsgVhw(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("VHW"))
{
    initializeProperties(this);
}
