#include "nmea/MsgDtm.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("DTM"), &createNmeaMessage<MsgDtm>);
}

MsgDtm::MsgDtm(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DTM"))
{
    initializeProperties(this);
}
