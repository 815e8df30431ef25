/*
 * Builds the data model and the handler registry for one junction-box identity, then checks which
 * handlers are filed and which setup objects three of them hold. The identity is fixed once per
 * process, so the setup has to install it before either singleton is created.
 */
#include "HandlerSets.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "nmea/HandlerPtlvCfg.h"
#include "nmea/HandlerPtlvSnf.h"
#include "nmea/HandlerPtlvTst.h"

// A junction box whose identity sets an extra-product flag: its own 30 handlers, three of which work on a
// setup object, and those of every unit.
class TestHandlerSetJunctionBoxExtraProduct : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The order matters: the registry picks its handlers by the identity, so the identity
        // comes first.
        QVERIFY(SystemInformation::installForTesting(identityWithExtraProduct("JB")));
        ESDataClass::instance();
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
    }

    void handlersOfTheIdentity()
    {
        // Sentences with the PTLV talker carry it in their key, the others are listed by formatter
        // alone. Sorting makes the order of this list irrelevant.
        const QStringList own{"ACK",      "ACN",      "ALC",     "ALF",      "ALR",      "ARC",     "DAT",
                              "DPT",      "GGA",      "GLL",     "HBT",      "HDT",      "THS",     "VBW",
                              "VTG",      "ZDA",      "RMC",     "ROT",      "VHW",      "MTW",     "VLW",
                              "PTLVRSTT", "PTLVRSTO", "PTLVSTL", "PTLVVBWF", "PTLVMTWF", "PTLVDAT", "PTLVSNF",
                              "PTLVCFG",  "PTLVTST"};
        QCOMPARE(filedHandlerKeys(), sorted(own + commonHandlerKeys()));
        // The 30 handlers above leave 19 of the 49 for those of every unit.
        QCOMPARE(NmeaHandlerContainer::instance()->getHandlers().size(), 49);
    }

    void setupObjectsOfTheSensorHandlers()
    {
        NmeaHandlerContainer* container = NmeaHandlerContainer::instance();
        ESSetup* setup = ESDataClass::instance()->getSetup();
        auto* snf = qobject_cast<HandlerPtlvSnf*>(container->getHandler("PTLV", "SNF"));
        auto* cfg = qobject_cast<HandlerPtlvCfg*>(container->getHandler("PTLV", "CFG"));
        auto* tst = qobject_cast<HandlerPtlvTst*>(container->getHandler("PTLV", "TST"));
        // The casts give null for an absent handler as well as for one of another class, so this
        // guards the calls below.
        QVERIFY(snf && cfg && tst);
        // Without this check two null pointers would compare equal and the next lines would pass.
        QVERIFY(setup->getSetupSetup()->OptionsSetup());
        QCOMPARE(snf->getOptionsSetup(), setup->getSetupSetup()->OptionsSetup());
        QCOMPARE(cfg->getOptionsSetup(), setup->getSetupSetup()->OptionsSetup());
        QVERIFY(setup->getDiagnosticsSetup());
        QCOMPARE(tst->getDiagnosticsSetup(), setup->getDiagnosticsSetup());
    }
};

QTEST_GUILESS_MAIN(TestHandlerSetJunctionBoxExtraProduct)
#include "tst_handlersetjunctionboxextraproduct.moc"
