#include "nmea/MsgDat.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("DAT"), &createNmeaMessage<MsgDat>);
}

MsgDat::MsgDat(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DAT"))
{
    initializeProperties(this);
}
