/*
 * Registers the RSTO factory during static initialization; the formatter itself is the command, as
 * its field has no meaning.
 */
#include "nmea/MsgPtlvRsto.h"

namespace {
const bool registeredPtlvRsto = NmeaMessage::registerProprietarySentence(QStringLiteral("RSTO"), &createNmeaMessage<MsgPtlvRsto>);
}

MsgPtlvRsto::MsgPtlvRsto(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("RSTO"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
