#include "nmea/MsgRot.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("ROT"), &createNmeaMessage<MsgRot>);
}

MsgRot::MsgRot(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ROT"))
{
    initializeProperties(this);
}
