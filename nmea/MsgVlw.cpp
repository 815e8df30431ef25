#include "nmea/MsgVlw.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("VLW"), &createNmeaMessage<MsgVlw>);
}

MsgVlw::MsgVlw(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("VLW"))
{
    initializeProperties(this);
}
