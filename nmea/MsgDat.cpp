/*
 * Registers the MsgDat factory under DAT during static initialisation and initialises the nine
 * fields after construction.
 */
#include "nmea/MsgDat.h"

namespace {
const bool registeredDat = NmeaMessage::registerStandardSentence(QStringLiteral("DAT"), &createNmeaMessage<MsgDat>);
}

MsgDat::MsgDat(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DAT"))
{
    initializeProperties(this);
}
