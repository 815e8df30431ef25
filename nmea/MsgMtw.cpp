#include "nmea/MsgMtw.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("MTW"), &createNmeaMessage<MsgMtw>);
}

MsgMtw::MsgMtw(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("MTW"))
{
    initializeProperties(this);
}
