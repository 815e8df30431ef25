/*
 * Registers the SYC factory during static initialization and initializes its single command
 * property under the PTLV talker.
 */
#include "nmea/MsgPtlvSyc.h"

namespace {
const bool registeredPtlvSyc = NmeaMessage::registerProprietarySentence(QStringLiteral("SYC"), &createNmeaMessage<MsgPtlvSyc>);
}

MsgPtlvSyc::MsgPtlvSyc(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("SYC"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
