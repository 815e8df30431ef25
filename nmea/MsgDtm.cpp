/*
 * Registers the MsgDtm factory under DTM during static initialisation; the constructor body then
 * initialises its properties.
 */
#include "nmea/MsgDtm.h"

namespace {
const bool registeredDtm = NmeaMessage::registerStandardSentence(QStringLiteral("DTM"), &createNmeaMessage<MsgDtm>);
}

MsgDtm::MsgDtm(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DTM"))
{
    initializeProperties(this);
}
