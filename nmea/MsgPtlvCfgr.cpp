/*
 * Registers CFGR as a proprietary sentence and puts the fixed prefix PTLV in place of the talker.
 */
#include "nmea/MsgPtlvCfgr.h"

namespace {
const bool registeredPtlvCfgr = NmeaMessage::registerProprietarySentence(QStringLiteral("CFGR"), &createNmeaMessage<MsgPtlvCfgr>);
}

MsgPtlvCfgr::MsgPtlvCfgr(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("CFGR"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
