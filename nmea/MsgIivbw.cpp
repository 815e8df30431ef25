/*
 * Registers IIVBW and builds it on MsgVbw with an empty talker, leaving the formatter as the whole
 * address.
 */
#include "nmea/MsgIivbw.h"

namespace {
const bool registeredIivbw = NmeaMessage::registerStandardSentence(QStringLiteral("IIVBW"), &createNmeaMessage<MsgIivbw>);
}

MsgIivbw::MsgIivbw(const QString& talker)
    : MsgVbw(QString(), QStringLiteral("IIVBW"))
{
    Q_UNUSED(talker)
}
