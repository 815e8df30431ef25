/*
 * Registers MTWF and builds it as an MTW message under the fixed PTLV talker.
 */
#include "nmea/MsgPtlvMtwf.h"

namespace {
const bool registeredPtlvMtwf = NmeaMessage::registerProprietarySentence(QStringLiteral("MTWF"), &createNmeaMessage<MsgPtlvMtwf>);
}

MsgPtlvMtwf::MsgPtlvMtwf(const QString& talker)
    : MsgMtw(QStringLiteral("PTLV"), QStringLiteral("MTWF"))
{
    Q_UNUSED(talker)
}
