#include "nmea/MsgVbw.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("VBW"), &createNmeaMessage<MsgVbw>);
}

MsgVbw::MsgVbw(const QString& talker)
    : MsgVbw(talker, QStringLiteral("VBW"))
{
}

MsgVbw::MsgVbw(const QString& talker, const QString& formatter)
    : NmeaMessage(talker, formatter)
{
    initializeProperties(this);
}
