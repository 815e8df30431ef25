/*
 * Makes SRP sentences creatable before main() runs; each new message builds three fields.
 */
#include "nmea/MsgSrp.h"

namespace {
const bool registeredSrp = NmeaMessage::registerStandardSentence(QStringLiteral("SRP"), &createNmeaMessage<MsgSrp>);
}

MsgSrp::MsgSrp(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("SRP"))
{
    initializeProperties(this);
}
