#include "nmea/NmeaHandlerContainer.h"

#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "nmea/HandlerAck.h"
#include "nmea/HandlerAcn.h"
#include "nmea/HandlerAlc.h"
#include "nmea/HandlerAlf.h"
#include "nmea/HandlerAlr.h"
#include "nmea/HandlerArc.h"
#include "nmea/HandlerCur.h"
#include "nmea/HandlerDat.h"
#include "nmea/HandlerDbk.h"
#include "nmea/HandlerDbs.h"
#include "nmea/HandlerDbt.h"
#include "nmea/HandlerDdc.h"
#include "nmea/HandlerDpt.h"
#include "nmea/HandlerDtm.h"
#include "nmea/HandlerGga.h"
#include "nmea/HandlerGll.h"
#include "nmea/HandlerGsa.h"
#include "nmea/HandlerGst.h"
#include "nmea/HandlerGsv.h"
#include "nmea/HandlerHbt.h"
#include "nmea/HandlerHdt.h"
#include "nmea/HandlerIivbw.h"
#include "nmea/HandlerMtw.h"
#include "nmea/HandlerPtlvCfg.h"
#include "nmea/HandlerPtlvCfgr.h"
#include "nmea/HandlerPtlvDat.h"
#include "nmea/HandlerPtlvDevStart.h"
#include "nmea/HandlerPtlvDpt.h"
#include "nmea/HandlerPtlvErrorcode.h"
#include "nmea/HandlerPtlvErrortable.h"
#include "nmea/HandlerPtlvGcf.h"
#include "nmea/HandlerPtlvIcm.h"
#include "nmea/HandlerPtlvMaca.h"
#include "nmea/HandlerPtlvMtwf.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/HandlerPtlvPara.h"
#include "nmea/HandlerPtlvReboot.h"
#include "nmea/HandlerPtlvRsto.h"
#include "nmea/HandlerPtlvRstt.h"
#include "nmea/HandlerPtlvScf.h"
#include "nmea/HandlerPtlvSfiAck.h"
#include "nmea/HandlerPtlvSfiChange.h"
#include "nmea/HandlerPtlvSfiChk.h"
#include "nmea/HandlerPtlvSfiTkn.h"
#include "nmea/HandlerPtlvSlp.h"
#include "nmea/HandlerPtlvSnf.h"
#include "nmea/HandlerPtlvStl.h"
#include "nmea/HandlerPtlvSyc.h"
#include "nmea/HandlerPtlvTst.h"
#include "nmea/HandlerPtlvVbwf.h"
#include "nmea/HandlerPtlvVmpcgter.h"
#include "nmea/HandlerRmc.h"
#include "nmea/HandlerRot.h"
#include "nmea/HandlerSrp.h"
#include "nmea/HandlerThs.h"
#include "nmea/HandlerVbw.h"
#include "nmea/HandlerVhw.h"
#include "nmea/HandlerVlw.h"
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
    const SystemInformation* identity = SystemInformation::instance();
    const bool extraProduct = identity->extraProduct1 || identity->extraProduct2 || identity->extraProduct3
        || identity->extraProduct4 || identity->extraProduct5;
    // The other products' sets exist only on their junction boxes; an echosounder gets its set on either unit.
    if (extraProduct) {
        if (identity->isSoftwareJB)
            createExtraProductHandlers();
    } else if (identity->isNavbox2000 || identity->isNavbox1000) {
        if (identity->isSoftwareJB)
            createNavboxHandlers();
    } else if (identity->isVp2) {
        if (identity->isSoftwareJB)
            createVp2Handlers();
    } else {
        createEchosounderHandlers();
    }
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

void NmeaHandlerContainer::createNavboxHandlers()
{
    addStandard(QStringLiteral("ACK"), new HandlerAck(this));
    addStandard(QStringLiteral("ACN"), new HandlerAcn(this));
    addStandard(QStringLiteral("DAT"), new HandlerDat(this));
    addStandard(QStringLiteral("DPT"), new HandlerDpt(this));
    addStandard(QStringLiteral("GGA"), new HandlerGga(this));
    addStandard(QStringLiteral("GLL"), new HandlerGll(this));
    addStandard(QStringLiteral("HBT"), new HandlerHbt(this));
    addStandard(QStringLiteral("HDT"), new HandlerHdt(this));
    addStandard(QStringLiteral("THS"), new HandlerThs(this));
    addStandard(QStringLiteral("VBW"), new HandlerVbw(this));
    addStandard(QStringLiteral("VTG"), new HandlerVtg(this));
    addStandard(QStringLiteral("ZDA"), new HandlerZda(this));
    addStandard(QStringLiteral("RMC"), new HandlerRmc(this));
    addStandard(QStringLiteral("ROT"), new HandlerRot(this));
    addStandard(QStringLiteral("VHW"), new HandlerVhw(this));
    addStandard(QStringLiteral("VLW"), new HandlerVlw(this));
    addStandard(QStringLiteral("GSA"), new HandlerGsa(this));
    addStandard(QStringLiteral("GST"), new HandlerGst(this));
    addStandard(QStringLiteral("GSV"), new HandlerGsv(this));
    addStandard(QStringLiteral("IIVBW"), new HandlerIivbw(this));
    addStandard(QStringLiteral("DTM"), new HandlerDtm(this));
    addProprietary(QStringLiteral("RSTT"), new HandlerPtlvRstt(this));
    addProprietary(QStringLiteral("RSTO"), new HandlerPtlvRsto(this));
    addProprietary(QStringLiteral("STL"), new HandlerPtlvStl(this));
}

void NmeaHandlerContainer::createVp2Handlers()
{
    addStandard(QStringLiteral("ACK"), new HandlerAck(this));
    addStandard(QStringLiteral("ACN"), new HandlerAcn(this));
    addStandard(QStringLiteral("DAT"), new HandlerDat(this));
    addStandard(QStringLiteral("DPT"), new HandlerDpt(this));
    addStandard(QStringLiteral("HBT"), new HandlerHbt(this));
    addStandard(QStringLiteral("HDT"), new HandlerHdt(this));
    addStandard(QStringLiteral("THS"), new HandlerThs(this));
    addStandard(QStringLiteral("VBW"), new HandlerVbw(this));
    addStandard(QStringLiteral("ROT"), new HandlerRot(this));
    addStandard(QStringLiteral("VLW"), new HandlerVlw(this));
    addStandard(QStringLiteral("MTW"), new HandlerMtw(this));
    addStandard(QStringLiteral("VHW"), new HandlerVhw(this));
    addStandard(QStringLiteral("CUR"), new HandlerCur(this));
    addProprietary(QStringLiteral("RSTT"), new HandlerPtlvRstt(this));
    addProprietary(QStringLiteral("RSTO"), new HandlerPtlvRsto(this));
    addProprietary(QStringLiteral("STL"), new HandlerPtlvStl(this));
}

void NmeaHandlerContainer::createExtraProductHandlers()
{
    addStandard(QStringLiteral("ACK"), new HandlerAck(this));
    addStandard(QStringLiteral("ACN"), new HandlerAcn(this));
    addStandard(QStringLiteral("ALC"), new HandlerAlc(this));
    addStandard(QStringLiteral("ALF"), new HandlerAlf(this));
    addStandard(QStringLiteral("ALR"), new HandlerAlr(this));
    addStandard(QStringLiteral("ARC"), new HandlerArc(this));
    addStandard(QStringLiteral("DAT"), new HandlerDat(this));
    addStandard(QStringLiteral("DPT"), new HandlerDpt(this));
    addStandard(QStringLiteral("GGA"), new HandlerGga(this));
    addStandard(QStringLiteral("GLL"), new HandlerGll(this));
    addStandard(QStringLiteral("HBT"), new HandlerHbt(this));
    addStandard(QStringLiteral("HDT"), new HandlerHdt(this));
    addStandard(QStringLiteral("THS"), new HandlerThs(this));
    addStandard(QStringLiteral("VBW"), new HandlerVbw(this));
    addStandard(QStringLiteral("VTG"), new HandlerVtg(this));
    addStandard(QStringLiteral("ZDA"), new HandlerZda(this));
    addStandard(QStringLiteral("RMC"), new HandlerRmc(this));
    addStandard(QStringLiteral("ROT"), new HandlerRot(this));
    addStandard(QStringLiteral("VHW"), new HandlerVhw(this));
    addStandard(QStringLiteral("MTW"), new HandlerMtw(this));
    addStandard(QStringLiteral("VLW"), new HandlerVlw(this));
    addProprietary(QStringLiteral("RSTT"), new HandlerPtlvRstt(this));
    addProprietary(QStringLiteral("RSTO"), new HandlerPtlvRsto(this));
    addProprietary(QStringLiteral("STL"), new HandlerPtlvStl(this));
    addProprietary(QStringLiteral("VBWF"), new HandlerPtlvVbwf(this));
    addProprietary(QStringLiteral("MTWF"), new HandlerPtlvMtwf(this));
    addProprietary(QStringLiteral("DAT"), new HandlerPtlvDat(this));
    // The setup root is read anew for each of the three that work on a setup object.
    addProprietary(QStringLiteral("SNF"),
                   new HandlerPtlvSnf(ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup(), this));
    addProprietary(QStringLiteral("CFG"),
                   new HandlerPtlvCfg(ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup(), this));
    addProprietary(QStringLiteral("TST"),
                   new HandlerPtlvTst(ESDataClass::instance()->getSetup()->getDiagnosticsSetup(), this));
}

// Every unit's handlers: dimming, resource announcement, SFI management, configuration, error statistics,
// standby and reboot.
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
    addProprietary(QStringLiteral("ERRORTABLE"), new HandlerPtlvErrortable(this));
    addProprietary(QStringLiteral("ERRORCODE"), new HandlerPtlvErrorcode(this));
    addProprietary(QStringLiteral("VMPCGTER"), new HandlerPtlvVmpcgter(this));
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
