/*
 * Registers CFG as a proprietary sentence and puts the fixed prefix PTLV in place of the talker.
 */
#include "nmea/MsgPtlvCfg.h"

namespace {
const bool registeredPtlvCfg = NmeaMessage::registerProprietarySentence(QStringLiteral("CFG"), &createNmeaMessage<MsgPtlvCfg>);
}

MsgPtlvCfg::MsgPtlvCfg(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("CFG"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
