/*
 * Registers the MsgAlr factory under ALR during static initialisation; the constructor body then
 * initialises its properties.
 */
#include "nmea/MsgAlr.h"

namespace {
const bool registeredAlr = NmeaMessage::registerStandardSentence(QStringLiteral("ALR"), &createNmeaMessage<MsgAlr>);
}

MsgAlr::MsgAlr(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ALR"))
{
    initializeProperties(this);
}
