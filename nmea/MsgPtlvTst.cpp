/*
 * Registers the TST factory during static initialization and initializes its five properties under
 * the PTLV talker.
 */
#include "nmea/MsgPtlvTst.h"

namespace {
const bool registeredPtlvTst = NmeaMessage::registerProprietarySentence(QStringLiteral("TST"), &createNmeaMessage<MsgPtlvTst>);
}

MsgPtlvTst::MsgPtlvTst(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("TST"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
