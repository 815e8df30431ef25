/*
 * Builds the sentence handlers that fit the unit's identity and finds them by talker and
 * formatter. The constructor adds at most one product set and then the common one. Each key of a
 * set passes through the creator table to a new handler, which lands in one of two tables:
 * proprietary ones under the key without "PTLV", standard ones under the whole key. The identity
 * flags are read during construction, so they must be set before instance() is first called.
 */
#include "nmea/NmeaHandlerContainer.h"

#include <QByteArray>
#include <QStringList>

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
const QLatin1String proprietaryTalker("PTLV");

// An exact comparison: any other talker, the empty one included, counts as standard.
bool isProprietaryTalker(const QString& talker)
{
    return talker == proprietaryTalker;
}

using HandlerCreator = NmeaHandler* (*)(QObject* parent);

// Each instantiation is a plain function of the same type, which lets one table hold all the
// classes. T needs a constructor that can be called with the parent alone.
template <typename T>
NmeaHandler* createHandler(QObject* parent)
{
    return new T(parent);
}

// The handler class of every key that a set may hold, proprietary keys with "PTLV" in front; the three
// that work on a setup object are created by their set.
const QHash<QString, HandlerCreator>& handlerCreators()
{
    // A key added to one of the sets below needs a row here too, otherwise createRow throws while
    // the container is being built.
    static const QHash<QString, HandlerCreator> creators{
        {"ACK", &createHandler<HandlerAck>},
        {"ACN", &createHandler<HandlerAcn>},
        {"ALC", &createHandler<HandlerAlc>},
        {"ALF", &createHandler<HandlerAlf>},
        {"ALR", &createHandler<HandlerAlr>},
        {"ARC", &createHandler<HandlerArc>},
        {"CUR", &createHandler<HandlerCur>},
        {"DAT", &createHandler<HandlerDat>},
        {"DBK", &createHandler<HandlerDbk>},
        {"DBS", &createHandler<HandlerDbs>},
        {"DBT", &createHandler<HandlerDbt>},
        {"DDC", &createHandler<HandlerDdc>},
        {"DPT", &createHandler<HandlerDpt>},
        {"DTM", &createHandler<HandlerDtm>},
        {"GGA", &createHandler<HandlerGga>},
        {"GLL", &createHandler<HandlerGll>},
        {"GSA", &createHandler<HandlerGsa>},
        {"GST", &createHandler<HandlerGst>},
        {"GSV", &createHandler<HandlerGsv>},
        {"HBT", &createHandler<HandlerHbt>},
        {"HDT", &createHandler<HandlerHdt>},
        {"IIVBW", &createHandler<HandlerIivbw>},
        {"MTW", &createHandler<HandlerMtw>},
        {"RMC", &createHandler<HandlerRmc>},
        {"ROT", &createHandler<HandlerRot>},
        {"SRP", &createHandler<HandlerSrp>},
        {"THS", &createHandler<HandlerThs>},
        {"VBW", &createHandler<HandlerVbw>},
        {"VHW", &createHandler<HandlerVhw>},
        {"VLW", &createHandler<HandlerVlw>},
        {"VTG", &createHandler<HandlerVtg>},
        {"XDR", &createHandler<HandlerXdr>},
        {"ZDA", &createHandler<HandlerZda>},
        {"PTLVCFGR", &createHandler<HandlerPtlvCfgr>},
        {"PTLVDAT", &createHandler<HandlerPtlvDat>},
        {"PTLVDEVSTART", &createHandler<HandlerPtlvDevStart>},
        {"PTLVDPT", &createHandler<HandlerPtlvDpt>},
        {"PTLVERRORCODE", &createHandler<HandlerPtlvErrorcode>},
        {"PTLVERRORTABLE", &createHandler<HandlerPtlvErrortable>},
        {"PTLVGCF", &createHandler<HandlerPtlvGcf>},
        {"PTLVICM", &createHandler<HandlerPtlvIcm>},
        {"PTLVMACA", &createHandler<HandlerPtlvMaca>},
        {"PTLVMTWF", &createHandler<HandlerPtlvMtwf>},
        {"PTLVPAIR", &createHandler<HandlerPtlvPair>},
        {"PTLVPARA", &createHandler<HandlerPtlvPara>},
        {"PTLVREBOOT", &createHandler<HandlerPtlvReboot>},
        {"PTLVRSTO", &createHandler<HandlerPtlvRsto>},
        {"PTLVRSTT", &createHandler<HandlerPtlvRstt>},
        {"PTLVSCF", &createHandler<HandlerPtlvScf>},
        {"PTLVSFIACK", &createHandler<HandlerPtlvSfiAck>},
        {"PTLVSFICHANGE", &createHandler<HandlerPtlvSfiChange>},
        {"PTLVSFICHK", &createHandler<HandlerPtlvSfiChk>},
        {"PTLVSFITKN", &createHandler<HandlerPtlvSfiTkn>},
        {"PTLVSLP", &createHandler<HandlerPtlvSlp>},
        {"PTLVSTL", &createHandler<HandlerPtlvStl>},
        {"PTLVSYC", &createHandler<HandlerPtlvSyc>},
        {"PTLVVBWF", &createHandler<HandlerPtlvVbwf>},
        {"PTLVVMPCGTER", &createHandler<HandlerPtlvVmpcgter>},
    };
    return creators;
}

// The keys of each set, in creation order.
QStringList echosounderKeys()
{
    // DPT and PTLVDPT do not collide: both are stored under "DPT", the first in the standard table
    // and the second in the proprietary one.
    return {"ACK", "ACN", "ALC", "ALF", "ALR", "ARC", "DBT", "DPT", "GGA", "GLL", "HBT", "HDT",
            "ZDA", "DBS", "DBK", "XDR", "RMC", "ROT", "PTLVDPT", "PTLVSYC", "DAT", "THS", "VBW", "VTG"};
}

QStringList navboxKeys()
{
    // IIVBW does not begin with "PTLV", so it is a standard key of its own beside VBW and is found
    // only under the formatter "IIVBW".
    return {"ACK", "ACN", "DAT", "DPT", "GGA", "GLL", "HBT", "HDT", "THS", "VBW", "VTG", "ZDA", "RMC", "ROT",
            "VHW", "VLW", "GSA", "GST", "GSV", "IIVBW", "DTM", "PTLVRSTT", "PTLVRSTO", "PTLVSTL"};
}

QStringList vp2Keys()
{
    return {"ACK", "ACN", "DAT", "DPT", "HBT", "HDT", "THS", "VBW", "ROT", "VLW", "MTW", "VHW", "CUR", "PTLVRSTT",
            "PTLVRSTO", "PTLVSTL"};
}

// Without the three that work on a setup object, which the set makes after these.
QStringList extraProductKeys()
{
    // DAT and PTLVDAT are separate handlers that share the formatter "DAT", one in each table.
    return {"ACK", "ACN", "ALC", "ALF", "ALR", "ARC", "DAT", "DPT", "GGA", "GLL", "HBT", "HDT", "THS", "VBW", "VTG",
            "ZDA", "RMC", "ROT", "VHW", "MTW", "VLW", "PTLVRSTT", "PTLVRSTO", "PTLVSTL", "PTLVVBWF", "PTLVMTWF",
            "PTLVDAT"};
}

// Every unit's handlers: dimming, resource announcement, SFI management, configuration, error statistics,
// standby and reboot.
QStringList commonKeys()
{
    // These are added after the product set. A key that stood in both would create a second
    // handler and put it in the place of the first in the table, so the lists must stay disjoint.
    return {"DDC", "SRP", "PTLVPAIR", "PTLVSFIACK", "PTLVSFICHK", "PTLVSFITKN", "PTLVSFICHANGE", "PTLVDEVSTART",
            "PTLVSLP", "PTLVGCF", "PTLVSCF", "PTLVCFGR", "PTLVERRORTABLE", "PTLVERRORCODE", "PTLVVMPCGTER",
            "PTLVMACA", "PTLVREBOOT", "PTLVICM", "PTLVPARA"};
}
}

// The container is created on the first call and not deleted here. A handler's constructor must
// not call this function, because re-entering the initialisation of a function static is
// undefined. If construction throws, the next call tries again.
NmeaHandlerContainer* NmeaHandlerContainer::instance()
{
    static NmeaHandlerContainer* container = new NmeaHandlerContainer;
    return container;
}

NmeaHandlerContainer::NmeaHandlerContainer(QObject* parent)
    : QObject(parent)
{
    // Both tables must be filled before they are copied. The combined list holds the standard
    // handlers first, then the proprietary ones.
    createHandlers();
    for (const QPointer<NmeaHandler>& handler : qAsConst(standardHandlers))
        allHandlers.append(handler);
    for (const QPointer<NmeaHandler>& handler : qAsConst(proprietaryHandlers))
        allHandlers.append(handler);
}

NmeaHandlerContainer::~NmeaHandlerContainer()
{
    // Covers handlers put in through registerHandler as well, so the standard table owns what it
    // holds. The guarded pointers read null for a handler that is already gone, also when one
    // handler stands under two formatters, and deleting null does nothing.
    for (const QPointer<NmeaHandler>& handler : qAsConst(standardHandlers))
        delete handler.data();
}

// The order of the tests decides when several flags are set: an extra product comes before a
// navbox, and that before a VP2. A unit with none of these flags is treated as an echosounder. For
// example, with isNavbox2000 set and isSoftwareJB not set, no product set is made and the unit has
// just the 19 common handlers.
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
    // On an echosounder the heading goes into the runtime data, and THS, VBW and VTG are sent only on request.
    addRows(echosounderKeys(), [](const QString& key, NmeaHandler* handler) {
        // Receive and output store are the same object, so a THS sent by this unit carries the
        // heading that was last stored there.
        if (key == QLatin1String("THS")) {
            ESRuntime* runtime = ESDataClass::instance()->getRuntime();
            handler->setReceiveStore(runtime);
            handler->setOutputStore(runtime);
        }
        if (key == QLatin1String("THS") || key == QLatin1String("VBW") || key == QLatin1String("VTG"))
            handler->setPeriodic(false);
    });
}

void NmeaHandlerContainer::createNavboxHandlers()
{
    addRows(navboxKeys());
}

void NmeaHandlerContainer::createVp2Handlers()
{
    addRows(vp2Keys());
}

// These handlers take their setup object in the constructor, which the creator table cannot
// supply. The setup data must therefore exist before the container is built.
void NmeaHandlerContainer::createExtraProductHandlers()
{
    addRows(extraProductKeys());
    // The setup root is read anew for each of the three that work on a setup object.
    addProprietary(QStringLiteral("SNF"),
                   new HandlerPtlvSnf(ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup(), this));
    // The formatter is given without "PTLV", as addProprietary expects. "CFG" is a different entry
    // from the "CFGR" that the common set adds.
    addProprietary(QStringLiteral("CFG"),
                   new HandlerPtlvCfg(ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup(), this));
    addProprietary(QStringLiteral("TST"),
                   new HandlerPtlvTst(ESDataClass::instance()->getSetup()->getDiagnosticsSetup(), this));
}

void NmeaHandlerContainer::createCommonHandlers()
{
    addRows(commonKeys());
}

// Returns the same lists that creation uses, so testing each key with hasCreator finds a missing
// row without building a handler. SNF, CFG and TST do not appear, as they bypass the creator
// table.
QMap<QString, QStringList> NmeaHandlerContainer::handlerSetKeys()
{
    return {{QStringLiteral("echosounder"), echosounderKeys()},
            {QStringLiteral("navbox"), navboxKeys()},
            {QStringLiteral("vp2"), vp2Keys()},
            {QStringLiteral("extra product"), extraProductKeys()},
            {QStringLiteral("common"), commonKeys()}};
}

bool NmeaHandlerContainer::hasCreator(const QString& key)
{
    return handlerCreators().contains(key);
}

NmeaHandler* NmeaHandlerContainer::createRow(const QString& key, QObject* parent)
{
    // For an unknown key the lookup gives a null function pointer, which is the only sign of a
    // missing row.
    const HandlerCreator create = handlerCreators().value(key);
    if (!create) {
        // A thrown character string must outlive the throw: the text stays until the next refusal.
        static QByteArray refusal;
        refusal = QStringLiteral("NmeaHandlerContainer: no creator for handler \"%1\"").arg(key).toUtf8();
        // The thrown type is const char*. A handler that needs the text for longer must copy it,
        // because the next refusal overwrites the buffer.
        throw refusal.constData();
    }
    return create(parent);
}

// Creates, adjusts and files one handler per key, in list order. The adjustment runs before the
// handler enters a table, so a lookup cannot return one that is only half set up; an empty
// function means no adjustment.
void NmeaHandlerContainer::addRows(const QStringList& keys,
                                   const std::function<void(const QString&, NmeaHandler*)>& adjust)
{
    for (const QString& key : keys) {
        NmeaHandler* handler = createRow(key, this);
        if (adjust)
            adjust(key, handler);
        // The prefix selects the table and is cut off: "PTLVSLP" is filed as "SLP" among the
        // proprietary handlers.
        if (key.startsWith(proprietaryTalker))
            addProprietary(key.mid(proprietaryTalker.size()), handler);
        else
            addStandard(key, handler);
    }
}

void NmeaHandlerContainer::addStandard(const QString& formatter, NmeaHandler* handler)
{
    standardHandlers.insert(formatter, handler);
}

void NmeaHandlerContainer::addProprietary(const QString& formatter, NmeaHandler* handler)
{
    proprietaryHandlers.insert(formatter, handler);
}

// Among standard talkers only the formatter counts, so GGA from GP and from GN reach the same
// handler. An unknown formatter gives null, as does a handler that has been deleted meanwhile.
NmeaHandler* NmeaHandlerContainer::getHandler(const QString& talker, const QString& formatter) const
{
    const auto& table = isProprietaryTalker(talker) ? proprietaryHandlers : standardHandlers;
    return table.value(formatter);
}

void NmeaHandlerContainer::registerHandler(const QString& talker, const QString& formatter, NmeaHandler* handler)
{
    // The reference is to the member table itself, so the change lasts. A handler that is replaced
    // or removed is not deleted here.
    auto& table = isProprietaryTalker(talker) ? proprietaryHandlers : standardHandlers;
    if (handler)
        table.insert(formatter, handler);
    else
        table.remove(formatter);
}
