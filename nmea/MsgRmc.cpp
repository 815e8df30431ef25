/*
 * Registers RMC as a standard sentence, so unlike the PTLV messages it keeps the caller's talker.
 */
#include "nmea/MsgRmc.h"

namespace {
const bool registeredRmc = NmeaMessage::registerStandardSentence(QStringLiteral("RMC"), &createNmeaMessage<MsgRmc>);
}

MsgRmc::MsgRmc(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("RMC"))
{
    initializeProperties(this);
}
