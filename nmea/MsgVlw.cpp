/*
 * Registers VLW ahead of main(); every message it creates builds its eight fields.
 */
#include "nmea/MsgVlw.h"

namespace {
const bool registeredVlw = NmeaMessage::registerStandardSentence(QStringLiteral("VLW"), &createNmeaMessage<MsgVlw>);
}

MsgVlw::MsgVlw(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("VLW"))
{
    initializeProperties(this);
}
