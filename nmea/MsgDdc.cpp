/*
 * Registers the MsgDdc factory under DDC during static initialisation and initialises the
 * properties after construction.
 */
#include "nmea/MsgDdc.h"

namespace {
const bool registeredDdc = NmeaMessage::registerStandardSentence(QStringLiteral("DDC"), &createNmeaMessage<MsgDdc>);
}

MsgDdc::MsgDdc(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DDC"))
{
    initializeProperties(this);
}
