/*
 * Registers the MsgDbs factory under DBS during static initialisation; the constructor body then
 * initialises its properties.
 */
#include "nmea/MsgDbs.h"

namespace {
const bool registeredDbs = NmeaMessage::registerStandardSentence(QStringLiteral("DBS"), &createNmeaMessage<MsgDbs>);
}

MsgDbs::MsgDbs(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DBS"))
{
    initializeProperties(this);
}
