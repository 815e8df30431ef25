/*
 * Registers the MsgDpt factory under DPT during static initialisation; the constructor body then
 * initialises its properties.
 */
#include "nmea/MsgDpt.h"

namespace {
const bool registeredDpt = NmeaMessage::registerStandardSentence(QStringLiteral("DPT"), &createNmeaMessage<MsgDpt>);
}

MsgDpt::MsgDpt(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DPT"))
{
    initializeProperties(this);
}
