#include "nmea/MsgDpt.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("DPT"), &createNmeaMessage<MsgDpt>);
}

MsgDpt::MsgDpt(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DPT"))
{
    initializeProperties(this);
}
