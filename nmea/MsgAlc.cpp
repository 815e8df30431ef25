/*
 * Registers the MsgAlc factory under ALC during static initialisation; the constructor body then
 * initialises its properties.
 */
#include "nmea/MsgAlc.h"

namespace {
const bool registeredAlc = NmeaMessage::registerStandardSentence(QStringLiteral("ALC"), &createNmeaMessage<MsgAlc>);
}

MsgAlc::MsgAlc(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ALC"))
{
    initializeProperties(this);
}
