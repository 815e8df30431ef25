/*
 * Registers the MsgAcn factory under ACN during static initialisation and initialises the
 * properties after construction.
 */
#include "nmea/MsgAcn.h"

namespace {
const bool registeredAcn = NmeaMessage::registerStandardSentence(QStringLiteral("ACN"), &createNmeaMessage<MsgAcn>);
}

MsgAcn::MsgAcn(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ACN"))
{
    initializeProperties(this);
}
