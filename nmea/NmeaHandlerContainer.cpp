#include "nmea/NmeaHandlerContainer.h"

#include "nmea/HandlerDat.h"
#include "nmea/HandlerDbk.h"
#include "nmea/HandlerDbs.h"
#include "nmea/HandlerDbt.h"
#include "nmea/HandlerDpt.h"
#include "nmea/HandlerPtlvDpt.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/HandlerXdr.h"

namespace {
bool isProprietaryTalker(const QString& talker)
{
    return talker == QLatin1String("PTLV");
}
}

NmeaHandlerContainer* NmeaHandlerContainer::instance()
{
    static NmeaHandlerContainer* container = new NmeaHandlerContainer;
    return container;
}

NmeaHandlerContainer::NmeaHandlerContainer(QObject* parent)
    : QObject(parent)
{
    createHandlers();
    for (const QPointer<NmeaHandler>& handler : qAsConst(standardHandlers))
        allHandlers.append(handler);
    for (const QPointer<NmeaHandler>& handler : qAsConst(proprietaryHandlers))
        allHandlers.append(handler);
}

NmeaHandlerContainer::~NmeaHandlerContainer()
{
    for (const QPointer<NmeaHandler>& handler : qAsConst(standardHandlers))
        delete handler.data();
}

void NmeaHandlerContainer::createHandlers()
{
    createEchosounderHandlers();
    addProprietary(QStringLiteral("PAIR"), new HandlerPtlvPair(this));
}

void NmeaHandlerContainer::createEchosounderHandlers()
{
    addStandard(QStringLiteral("DBT"), new HandlerDbt(this));
    addStandard(QStringLiteral("DPT"), new HandlerDpt(this));
    addStandard(QStringLiteral("DBS"), new HandlerDbs(this));
    addStandard(QStringLiteral("DBK"), new HandlerDbk(this));
    addStandard(QStringLiteral("XDR"), new HandlerXdr(this));
    addProprietary(QStringLiteral("DPT"), new HandlerPtlvDpt(this));
    addStandard(QStringLiteral("DAT"), new HandlerDat(this));
}

void NmeaHandlerContainer::addStandard(const QString& formatter, NmeaHandler* handler)
{
    standardHandlers.insert(formatter, handler);
}

void NmeaHandlerContainer::addProprietary(const QString& formatter, NmeaHandler* handler)
{
    proprietaryHandlers.insert(formatter, handler);
}

NmeaHandler* NmeaHandlerContainer::getHandler(const QString& talker, const QString& formatter) const
{
    const auto& table = isProprietaryTalker(talker) ? proprietaryHandlers : standardHandlers;
    return table.value(formatter);
}

void NmeaHandlerContainer::registerHandler(const QString& talker, const QString& formatter, NmeaHandler* handler)
{
    auto& table = isProprietaryTalker(talker) ? proprietaryHandlers : standardHandlers;
    if (handler)
        table.insert(formatter, handler);
    else
        table.remove(formatter);
}
