/*
 * Registers the REBOOT factory at static initialization, so order and answer are both built by the
 * same class.
 */
#include "nmea/MsgPtlvReboot.h"

namespace {
const bool registeredPtlvReboot = NmeaMessage::registerProprietarySentence(QStringLiteral("REBOOT"), &createNmeaMessage<MsgPtlvReboot>);
}

MsgPtlvReboot::MsgPtlvReboot(const QString& talker)
    : NmeaMessage(QStringLiteral("PTLV"), QStringLiteral("REBOOT"))
{
    Q_UNUSED(talker)
    initializeProperties(this);
}
