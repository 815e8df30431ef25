/*
 * Registers MTW; the one-argument constructor delegates, so initializeProperties runs in one place
 * for any formatter.
 */
#include "nmea/MsgMtw.h"

namespace {
const bool registeredMtw = NmeaMessage::registerStandardSentence(QStringLiteral("MTW"), &createNmeaMessage<MsgMtw>);
}

MsgMtw::MsgMtw(const QString& talker)
    : MsgMtw(talker, QStringLiteral("MTW"))
{
}

MsgMtw::MsgMtw(const QString& talker, const QString& formatter)
    : NmeaMessage(talker, formatter)
{
    initializeProperties(this);
}
