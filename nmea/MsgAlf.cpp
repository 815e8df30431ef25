/*
 * Registers the MsgAlf factory under ALF during static initialisation and initialises the thirteen
 * fields after construction.
 */
#include "nmea/MsgAlf.h"

namespace {
const bool registeredAlf = NmeaMessage::registerStandardSentence(QStringLiteral("ALF"), &createNmeaMessage<MsgAlf>);
}

MsgAlf::MsgAlf(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ALF"))
{
    initializeProperties(this);
}
