/*
 * Registers the SFICHK factory during static initialization; the passed talker has no effect on
 * the message built.
 */
#include "nmea/MsgPtlvSfiChk.h"

namespace {
const bool registeredPtlvSfiChk = NmeaMessage::registerProprietarySentence(QStringLiteral("SFICHK"), &createNmeaMessage<MsgPtlvSfiChk>);
}

MsgPtlvSfiChk::MsgPtlvSfiChk(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("SFICHK"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
