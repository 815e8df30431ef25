/*
 * Compares the container's navigation handlers with a table of class, periodic flag and data
 * stores, then feeds one THS sentence and watches where its fields end up. The handlers, the NMEA
 * stores and the runtime data are singletons shared by the slots, so the THS test measures against
 * the state it finds instead of assuming a fresh one. initTestCase has to run first, which Qt Test
 * guarantees by its name. The last slot works on class names only and touches no handler.
 */
#include <QtTest>

#include "SentenceIntake.h"
#include "WireFormatLines.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "nmea/HandlerGga.h"
#include "nmea/HandlerGll.h"
#include "nmea/HandlerHdt.h"
#include "nmea/HandlerPtlvSyc.h"
#include "nmea/HandlerRmc.h"
#include "nmea/HandlerRot.h"
#include "nmea/HandlerThs.h"
#include "nmea/HandlerVbw.h"
#include "nmea/HandlerVtg.h"
#include "nmea/HandlerZda.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaOutputData.h"
#include "nmea/ZdaData.h"

// The navigation handlers of an echosounder in the handler container, with the settings the echosounder
// gives them, and the wire-format line that every navigation sentence class carries.
class TestNavigationHandlerSet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filedHandlers_data();
    void filedHandlers();
    void headingGoesIntoTheRuntimeData();
    void everySentenceClassShowsItsWireFormat();
};

void TestNavigationHandlerSet::initTestCase()
{
    ESDataClass::instance();
    NmeaHandlerContainer::instance();
    // The heading test compares validity before and after a sentence, so nothing may lapse by the
    // clock in between.
    ValidatedProperty::validityTimer()->stop();
}

void TestNavigationHandlerSet::filedHandlers_data()
{
    QTest::addColumn<QString>("talker");
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("periodic");
    QTest::addColumn<QString>("stores");
    // Taking the name from staticMetaObject makes a renamed handler class fail to compile here,
    // where a literal would only fail at run time. The last column is a keyword that filedHandlers
    // turns into a pair of store pointers.
    QTest::newRow("GGA") << "GP" << "GGA" << HandlerGga::staticMetaObject.className() << true << "received";
    QTest::newRow("GLL") << "GP" << "GLL" << HandlerGll::staticMetaObject.className() << true << "received";
    QTest::newRow("HDT") << "HE" << "HDT" << HandlerHdt::staticMetaObject.className() << true << "received/output";
    QTest::newRow("ZDA") << "GP" << "ZDA" << HandlerZda::staticMetaObject.className() << true << "zda";
    QTest::newRow("RMC") << "GP" << "RMC" << HandlerRmc::staticMetaObject.className() << false << "received";
    QTest::newRow("ROT") << "HE" << "ROT" << HandlerRot::staticMetaObject.className() << true << "received/output";
    QTest::newRow("PTLV SYC") << "PTLV" << "SYC" << HandlerPtlvSyc::staticMetaObject.className() << false << "none";
    QTest::newRow("THS") << "HE" << "THS" << HandlerThs::staticMetaObject.className() << false << "runtime";
    QTest::newRow("VBW") << "VM" << "VBW" << HandlerVbw::staticMetaObject.className() << false << "received/output";
    QTest::newRow("VTG") << "GP" << "VTG" << HandlerVtg::staticMetaObject.className() << false << "received";
}

void TestNavigationHandlerSet::filedHandlers()
{
    QFETCH(QString, talker);
    QFETCH(QString, formatter);
    QFETCH(QString, className);
    QFETCH(bool, periodic);
    QFETCH(QString, stores);
    NmeaHandlerContainer* container = NmeaHandlerContainer::instance();
    NmeaHandler* handler = container->getHandler(talker, formatter);
    QVERIFY(handler);
    QCOMPARE(QString::fromLatin1(handler->metaObject()->className()), className);
    QCOMPARE(handler->parent(), container);
    QCOMPARE(container->getHandlers().count(handler), 1);
    QCOMPARE(handler->isPeriodic(), periodic);
    QObject* received = NmeaData::instance();
    // Without a matching keyword both pointers stay on NmeaData, which is what "received" means. A
    // misspelt keyword in the table would therefore be treated as "received" too.
    QObject* output = received;
    if (stores == "received/output") {
        // Here the two directions differ: NmeaData stays the receive store and only the output
        // store changes.
        output = NmeaOutputData::instance();
    } else if (stores == "zda") {
        received = output = NmeaData::instance()->getZdaData();
    } else if (stores == "runtime") {
        received = output = ESDataClass::instance()->getRuntime();
    } else if (stores == "none") {
        received = output = nullptr;
    }
    QCOMPARE(handler->getReceiveStore(), received);
    QCOMPARE(handler->getOutputStore(), output);
}

void TestNavigationHandlerSet::headingGoesIntoTheRuntimeData()
{
    ESRuntime* runtime = ESDataClass::instance()->getRuntime();
    // Heading and its validity are saved because the sentence must leave both as they were,
    // whatever they happen to be.
    const double heading = runtime->getHeading();
    const bool headingValid = runtime->isPropertyValid("Heading");
    // The spy has to exist before the sentence is fed, or a signal sent during intake would go
    // unseen and the zero count would prove nothing.
    QSignalSpy ths(NmeaData::instance(), &NmeaData::thsReceived);
    NmeaHandler* handler = NmeaHandlerContainer::instance()->getHandler("HE", "THS");

    // The checksum 29 is the hexadecimal XOR of the characters between $ and *, so a change to the
    // heading or mode needs a new one.
    QCOMPARE(SentenceIntake::feed(handler, "$HETHS,123.4,A*29"), 0);
    QCOMPARE(ths.size(), 0);
    QVERIFY(handler->isLastMessageValid());
    QCOMPARE(runtime->property("HeadingTrue"), QVariant(QStringLiteral("123.4")));
    QCOMPARE(runtime->property("ModeIndicator"), QVariant(QStringLiteral("A")));
    QVERIFY(runtime->isPropertyValid("HeadingTrue"));
    QVERIFY(runtime->isPropertyValid("ModeIndicator"));
    // The received true heading lands in HeadingTrue alone; 123.4 must not reach the value that
    // getHeading returns.
    QCOMPARE(runtime->getHeading(), heading);
    QCOMPARE(runtime->isPropertyValid("Heading"), headingValid);

    // Held on the side: the transfer text does not carry them (and the runtime data has no file).
    const QString transfer = runtime->serialize();
    // The equals sign matters: "Heading=" cannot match inside "HeadingTrue=", so this shows that
    // the plain heading itself is in the text.
    QVERIFY(transfer.contains("Heading="));
    QVERIFY(!transfer.contains("HeadingTrue"));
    QVERIFY(!transfer.contains("ModeIndicator"));
}

void TestNavigationHandlerSet::everySentenceClassShowsItsWireFormat()
{
    const QStringList classes{"MsgGga",      "MsgGll",      "MsgVtg",      "MsgRmc",      "MsgDtm",     "MsgZda",
                              "MsgHdt",      "MsgThs",      "MsgRot",      "MsgVbw",      "MsgIivbw",   "MsgVhw",
                              "MsgMtw",      "MsgCur",      "MsgGsa",      "MsgGst",      "MsgGsv",     "MsgVlw",
                              "MsgPtlvRstt", "MsgPtlvRsto", "MsgPtlvStl",  "MsgPtlvVbwf", "MsgPtlvVbwx",
                              "MsgPtlvMtwf", "MsgPtlvDat",  "MsgPtlvSnf",  "MsgPtlvCfg",  "MsgPtlvTst", "MsgPtlvSyc"};
    const QStringList formatters = wireFormatFormatters(classes);
    // Only the counts are compared: 29 class names have to yield 29 formatters. No message is
    // created from them here.
    QVERIFY2(formatters.size() == classes.size(), qPrintable(formatters.join(' ')));
}

QTEST_GUILESS_MAIN(TestNavigationHandlerSet)
#include "tst_navigationhandlerset.moc"
