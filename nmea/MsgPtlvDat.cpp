/*
 * Registers DAT as a proprietary sentence and puts the fixed prefix PTLV in place of the talker.
 */
#include "nmea/MsgPtlvDat.h"

namespace {
const bool registeredPtlvDat = NmeaMessage::registerProprietarySentence(QStringLiteral("DAT"), &createNmeaMessage<MsgPtlvDat>);
}

MsgPtlvDat::MsgPtlvDat(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("DAT"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
