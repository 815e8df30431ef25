#include "nmea/MsgHbt.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("HBT"), &createNmeaMessage<MsgHbt>);
}

MsgHbt::MsgHbt(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("HBT"))
{
    initializeProperties(this);
}
