/*
 * Registers VBWF and builds it as a VBW message under the fixed PTLV talker.
 */
#include "nmea/MsgPtlvVbwf.h"

namespace {
const bool registeredPtlvVbwf = NmeaMessage::registerProprietarySentence(QStringLiteral("VBWF"), &createNmeaMessage<MsgPtlvVbwf>);
}

MsgPtlvVbwf::MsgPtlvVbwf(const QString& talker)
    : MsgVbw(QStringLiteral("PTLV"), QStringLiteral("VBWF"))
{
    Q_UNUSED(talker)
}
