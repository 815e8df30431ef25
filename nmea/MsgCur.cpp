/*
 * Registers the MsgCur factory under CUR during static initialisation; the constructor body then
 * initialises its properties.
 */
#include "nmea/MsgCur.h"

namespace {
const bool registeredCur = NmeaMessage::registerStandardSentence(QStringLiteral("CUR"), &createNmeaMessage<MsgCur>);
}

MsgCur::MsgCur(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("CUR"))
{
    initializeProperties(this);
}
