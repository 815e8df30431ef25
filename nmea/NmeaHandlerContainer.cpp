#include "nmea/NmeaHandlerContainer.h"

#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "nmea/HandlerAck.h"
#include "nmea/HandlerAcn.h"
#include "nmea/HandlerAlc.h"
#include "nmea/HandlerAlf.h"
#include "nmea/HandlerAlr.h"
#include "nmea/HandlerArc.h"
#include "nmea/HandlerDat.h"
#include "nmea/HandlerDbk.h"
#include "nmea/HandlerDbs.h"
#include "nmea/HandlerDbt.h"
#include "nmea/HandlerDdc.h"
#include "nmea/HandlerDpt.h"
#include "nmea/HandlerGga.h"
#include "nmea/HandlerGll.h"
#include "nmea/HandlerHbt.h"
#include "nmea/HandlerHdt.h"
#include "nmea/HandlerPtlvCfgr.h"
#include "nmea/HandlerPtlvDevStart.h"
#include "nmea/HandlerPtlvDpt.h"
#include "nmea/HandlerPtlvGcf.h"
#include "nmea/HandlerPtlvIcm.h"
#include "nmea/HandlerPtlvMaca.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/HandlerPtlvPara.h"
#include "nmea/HandlerPtlvReboot.h"
#include "nmea/HandlerPtlvScf.h"
#include "nmea/HandlerPtlvSfiAck.h"
#include "nmea/HandlerPtlvSfiChange.h"
#include "nmea/HandlerPtlvSfiChk.h"
#include "nmea/HandlerPtlvSfiTkn.h"
#include "nmea/HandlerPtlvSlp.h"
#include "nmea/HandlerPtlvSyc.h"
#include "nmea/HandlerRmc.h"
#include "nmea/HandlerRot.h"
#include "nmea/HandlerSrp.h"
#include "nmea/HandlerThs.h"
#include "nmea/HandlerVbw.h"
#include "nmea/HandlerVtg.h"
#include "nmea/HandlerXdr.h"
#include "nmea/HandlerZda.h"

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
    createCommonHandlers();
}

void NmeaHandlerContainer::createEchosounderHandlers()
{
    addStandard(QStringLiteral("ACK"), new HandlerAck(this));
    addStandard(QStringLiteral("ACN"), new HandlerAcn(this));
    addStandard(QStringLiteral("ALC"), new HandlerAlc(this));
    addStandard(QStringLiteral("ALF"), new HandlerAlf(this));
    addStandard(QStringLiteral("ALR"), new HandlerAlr(this));
    addStandard(QStringLiteral("ARC"), new HandlerArc(this));
    addStandard(QStringLiteral("DBT"), new HandlerDbt(this));
    addStandard(QStringLiteral("DPT"), new HandlerDpt(this));
    addStandard(QStringLiteral("GGA"), new HandlerGga(this));
    addStandard(QStringLiteral("GLL"), new HandlerGll(this));
    addStandard(QStringLiteral("HBT"), new HandlerHbt(this));
    addStandard(QStringLiteral("HDT"), new HandlerHdt(this));
    addStandard(QStringLiteral("ZDA"), new HandlerZda(this));
    addStandard(QStringLiteral("DBS"), new HandlerDbs(this));
    addStandard(QStringLiteral("DBK"), new HandlerDbk(this));
    addStandard(QStringLiteral("XDR"), new HandlerXdr(this));
    addStandard(QStringLiteral("RMC"), new HandlerRmc(this));
    addStandard(QStringLiteral("ROT"), new HandlerRot(this));
    addProprietary(QStringLiteral("DPT"), new HandlerPtlvDpt(this));
    addProprietary(QStringLiteral("SYC"), new HandlerPtlvSyc(this));
    addStandard(QStringLiteral("DAT"), new HandlerDat(this));
    // On an echosounder the heading goes into the runtime data, and THS, VBW and VTG are sent only on request.
    auto* ths = new HandlerThs(this);
    ESRuntime* runtime = ESDataClass::instance()->getRuntime();
    ths->setReceiveStore(runtime);
    ths->setOutputStore(runtime);
    ths->setPeriodic(false);
    addStandard(QStringLiteral("THS"), ths);
    auto* vbw = new HandlerVbw(this);
    vbw->setPeriodic(false);
    addStandard(QStringLiteral("VBW"), vbw);
    auto* vtg = new HandlerVtg(this);
    vtg->setPeriodic(false);
    addStandard(QStringLiteral("VTG"), vtg);
}

// Every unit's handlers: dimming, resource announcement, SFI management, configuration, standby and reboot.
void NmeaHandlerContainer::createCommonHandlers()
{
    addStandard(QStringLiteral("DDC"), new HandlerDdc(this));
    addStandard(QStringLiteral("SRP"), new HandlerSrp(this));
    addProprietary(QStringLiteral("PAIR"), new HandlerPtlvPair(this));
    addProprietary(QStringLiteral("SFIACK"), new HandlerPtlvSfiAck(this));
    addProprietary(QStringLiteral("SFICHK"), new HandlerPtlvSfiChk(this));
    addProprietary(QStringLiteral("SFITKN"), new HandlerPtlvSfiTkn(this));
    addProprietary(QStringLiteral("SFICHANGE"), new HandlerPtlvSfiChange(this));
    addProprietary(QStringLiteral("DEVSTART"), new HandlerPtlvDevStart(this));
    addProprietary(QStringLiteral("SLP"), new HandlerPtlvSlp(this));
    addProprietary(QStringLiteral("GCF"), new HandlerPtlvGcf(this));
    addProprietary(QStringLiteral("SCF"), new HandlerPtlvScf(this));
    addProprietary(QStringLiteral("CFGR"), new HandlerPtlvCfgr(this));
    addProprietary(QStringLiteral("MACA"), new HandlerPtlvMaca(this));
    addProprietary(QStringLiteral("REBOOT"), new HandlerPtlvReboot(this));
    addProprietary(QStringLiteral("ICM"), new HandlerPtlvIcm(this));
    addProprietary(QStringLiteral("PARA"), new HandlerPtlvPara(this));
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
