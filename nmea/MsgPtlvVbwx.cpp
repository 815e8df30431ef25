#include "nmea/MsgPtlvVbwx.h"

namespace {
const bool registered = NmeaMessage::registerProprietarySentence(QStringLiteral("VBWX"), &createNmeaMessage<MsgPtlvVbwx>);
}

MsgPtlvVbwx::MsgPtlvVbwx(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("VBWX"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
