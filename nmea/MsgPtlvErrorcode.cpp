/*
 * Registers the ERRORCODE factory during static initialization; the constructor ignores its
 * argument and fixes the talker as PTLV.
 */
#include "nmea/MsgPtlvErrorcode.h"

namespace {
const bool registeredPtlvErrorcode =
    NmeaMessage::registerProprietarySentence(QStringLiteral("ERRORCODE"), &createNmeaMessage<MsgPtlvErrorcode>);
}

MsgPtlvErrorcode::MsgPtlvErrorcode(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("ERRORCODE"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
