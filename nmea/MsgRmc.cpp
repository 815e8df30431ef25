#include "nmea/MsgRmc.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("RMC"), &createNmeaMessage<MsgRmc>);
}

MsgRmc::MsgRmc(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("RMC"))
{
    initializeProperties(this);
}
