/*
 * Registers VBW at static initialisation and funnels three constructors into one that optionally
 * builds the fields.
 */
#include "nmea/MsgVbw.h"

namespace {
const bool registeredVbw = NmeaMessage::registerStandardSentence(QStringLiteral("VBW"), &createNmeaMessage<MsgVbw>);
}

MsgVbw::MsgVbw(const QString& talker)
    : MsgVbw(talker, QStringLiteral("VBW"))
{
}

MsgVbw::MsgVbw(const QString& talker, const QString& formatter)
    : MsgVbw(talker, formatter, true)
{
}

MsgVbw::MsgVbw(const QString& talker, const QString& formatter, bool buildFields)
    : NmeaMessage(talker, formatter)
{
    // Skipped for a derived class, whose own call covers these fields too.
    if (buildFields)
        initializeProperties(this);
}
