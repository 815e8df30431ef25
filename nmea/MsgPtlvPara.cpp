/*
 * Registers the PARA factory during static initialization; any talker passed in is ignored in
 * favour of PTLV.
 */
#include "nmea/MsgPtlvPara.h"

namespace {
const bool registeredPtlvPara = NmeaMessage::registerProprietarySentence(QStringLiteral("PARA"), &createNmeaMessage<MsgPtlvPara>);
}

MsgPtlvPara::MsgPtlvPara(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("PARA"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
