/*
 * Registers ZDA before main() starts; constructing a message builds its six date and time fields.
 */
#include "nmea/MsgZda.h"

namespace {
const bool registeredZda = NmeaMessage::registerStandardSentence(QStringLiteral("ZDA"), &createNmeaMessage<MsgZda>);
}

MsgZda::MsgZda(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ZDA"))
{
    initializeProperties(this);
}
