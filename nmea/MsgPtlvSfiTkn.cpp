/*
 * Registers the SFITKN factory during static initialization and initializes both SFI properties
 * once their members are constructed.
 */
#include "nmea/MsgPtlvSfiTkn.h"

namespace {
const bool registeredPtlvSfiTkn = NmeaMessage::registerProprietarySentence(QStringLiteral("SFITKN"), &createNmeaMessage<MsgPtlvSfiTkn>);
}

MsgPtlvSfiTkn::MsgPtlvSfiTkn(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("SFITKN"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
