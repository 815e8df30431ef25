/*
 * Builds the value that carries a sentence group out of the input buffer or into
 * packSerializedString; given sentences and port alone, it counts as external and has no
 * destinations.
 */
#include "comms/NmeaGroupInfo.h"

NmeaGroupInfo::NmeaGroupInfo(const QStringList& messages, Port port)
    : messages(messages)
    , tag(QLatin1String(""))
    , messageType(ExternalCommunication)
    , port(port)
{
}

NmeaGroupInfo::NmeaGroupInfo(const QString& tag, const QStringList& destinationSfis, const QStringList& messages,
                             Port port, MessageType type)
    : messages(messages)
    , tag(tag)
    , destinationSfis(destinationSfis)
    , messageType(type)
    , port(port)
{
}

void NmeaGroupInfo::removeMessage(int index)
{
    if (index >= 0 && index < messages.size())
        messages.removeAt(index);
}
