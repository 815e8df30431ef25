#include "nmea/MsgPtlvGcf.h"

namespace {
const bool registered = NmeaMessage::registerProprietarySentence(QStringLiteral("GCF"), &createNmeaMessage<MsgPtlvGcf>);
}

MsgPtlvGcf::MsgPtlvGcf(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("GCF"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
