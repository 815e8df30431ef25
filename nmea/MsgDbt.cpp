/*
 * Registers the MsgDbt factory under DBT during static initialisation; the constructor body then
 * initialises its properties.
 */
#include "nmea/MsgDbt.h"

namespace {
const bool registeredDbt = NmeaMessage::registerStandardSentence(QStringLiteral("DBT"), &createNmeaMessage<MsgDbt>);
}

MsgDbt::MsgDbt(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DBT"))
{
    initializeProperties(this);
}
