#include "nmea/MsgDbk.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("DBK"), &createNmeaMessage<MsgDbk>);
}

MsgDbk::MsgDbk(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("DBK"))
{
    initializeProperties(this);
}
