#include "nmea/MsgDbs.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("DBS"), &createNmeaMessage<MsgDbs>);
}

MsgDbs::MsgDbs(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DBS"))
{
    initializeProperties(this);
}
