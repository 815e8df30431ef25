#include "nmea/MsgZda.h"

namespace {
const bool registered = NmeaMessage::registerStandardSentence(QStringLiteral("ZDA"), &createNmeaMessage<MsgZda>);
}

MsgZda::MsgZda(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("ZDA"))
{
    initializeProperties(this);
}
