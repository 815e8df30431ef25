#include "nmea/NmeaHandlerContainer.h"

#include "nmea/HandlerPtlvPair.h"

NmeaHandlerContainer* NmeaHandlerContainer::instance()
{
    static NmeaHandlerContainer* container = new NmeaHandlerContainer;
    return container;
}

NmeaHandlerContainer::NmeaHandlerContainer()
{
    registerHandler(QStringLiteral("PTLV"), QStringLiteral("PAIR"), new HandlerPtlvPair(this));
}

QString NmeaHandlerContainer::key(const QString& talker, const QString& formatter)
{
    return talker + QLatin1Char(',') + formatter;
}

NmeaHandler* NmeaHandlerContainer::getHandler(const QString& talker, const QString& formatter) const
{
    return handlers.value(key(talker, formatter));
}

void NmeaHandlerContainer::registerHandler(const QString& talker, const QString& formatter, NmeaHandler* handler)
{
    if (handler)
        handlers.insert(key(talker, formatter), handler);
    else
        handlers.remove(key(talker, formatter));
}
