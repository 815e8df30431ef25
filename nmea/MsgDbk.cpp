/*
 * Registers the MsgDbk factory under DBK during static initialisation; the constructor body then
 * initialises its properties.
 */
#include "nmea/MsgDbk.h"

namespace {
const bool registeredDbk = NmeaMessage::registerStandardSentence(QStringLiteral("DBK"), &createNmeaMessage<MsgDbk>);
}

MsgDbk::MsgDbk(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DBK"))
{
    initializeProperties(this);
}
