/*
 * Registers VBWX, a VBW message with two more fields, whose properties are initialized after those
 * members are constructed.
 */
#include "nmea/MsgPtlvVbwx.h"

namespace {
const bool registeredPtlvVbwx = NmeaMessage::registerProprietarySentence(QStringLiteral("VBWX"), &createNmeaMessage<MsgPtlvVbwx>);
}

MsgPtlvVbwx::MsgPtlvVbwx(const QString& talker)
    : MsgVbw(QStringLiteral("PTLV"), QStringLiteral("VBWX"), false)
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
