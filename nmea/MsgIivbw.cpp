#include "nmea/MsgIivbw.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("IIVBW"), &createNmeaMessage<MsgIivbw>);
}

MsgIivbw::MsgIivbw(const QString& talker)
    : MsgVbw(QString(), QStringLiteral("IIVBW"))
{
    Q_UNUSED(talker)
}
