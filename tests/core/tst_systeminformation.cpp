/*
 * Checks the record that describes which unit, platform and product the program runs as, and the
 * notification objects of four other classes. One test reads the shared record from instance(),
 * two construct records of their own from plain strings and so leave the shared one alone, and the
 * last compares the four emitters and sends a signal through one of them. Qt Test runs the slots
 * in the order they are declared, which puts thisBuild() first.
 */
#include <QtTest>

#include "core/SystemInformation.h"
#include "nmea/NmeaHandler.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/AbstractButtonInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "data/SerializableClass.h"

class TestSystemInformation : public QObject
{
    Q_OBJECT
private slots:
    void thisBuild();
    void productNames_data();
    void productNames();
    void comparisonsAreCaseSensitive();
    void fourSeparateNotificationObjects();
};

void TestSystemInformation::thisBuild()
{
    // These must be set up before the first instance() call, which prints the lines. Qt Test fails
    // the test if an announced message never comes, so an earlier use of instance() in this
    // process would break it.
    QTest::ignoreMessage(QtDebugMsg, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    QTest::ignoreMessage(QtDebugMsg, "Product: HDX 200");
    QTest::ignoreMessage(QtDebugMsg, "Hardware: CU");
    QTest::ignoreMessage(QtDebugMsg, "Software: CU");
    QTest::ignoreMessage(QtDebugMsg, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    SystemInformation* info = SystemInformation::instance();
    QCOMPARE(SystemInformation::instance(), info); // and the lines above appear once
    QCOMPARE(info->hardwareType, QString("CU"));
    QCOMPARE(info->softwareType, QString("CU"));
    QCOMPARE(info->platform, QString("WINDOWS"));
    QCOMPARE(info->product, QString("HDX200"));
    QCOMPARE(info->talkerId, QString("SD"));
    QCOMPARE(info->getProductCode(), QString("161"));
    QCOMPARE(info->getProductName(), QString("HDX 200"));

    const QList<bool> trueFlags = {info->isSoftwareCU, info->isHardwareCU, info->isWindows, info->ownInterfaces, info->isHdx200};
    for (bool flag : trueFlags)
        QVERIFY(flag);
    const QList<bool> falseFlags = {info->isSoftwareJB, info->isHardwareJB, info->isLinux, info->localLinkMode,
                                    info->isHdx100, info->isHdx300, info->isNavbox1000, info->isNavbox2000, info->isVp2,
                                    info->extraProduct1, info->extraProduct2, info->extraProduct3, info->extraProduct4,
                                    info->extraProduct5};
    for (bool flag : falseFlags)
        QVERIFY(!flag);
}

void TestSystemInformation::productNames_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("name");
    QTest::newRow("HDX100") << "HDX100" << "HDX 100";
    QTest::newRow("HDX300") << "HDX300" << "HDX 300";
    // The shown name can't be formed from the product string: HDX100 only gains a space, but
    // NAV_BOX1000 becomes NAVBOX NB1200.
    QTest::newRow("NAV_BOX1000") << "NAV_BOX1000" << "NAVBOX NB1200";
    QTest::newRow("NAV_BOX2000") << "NAV_BOX2000" << "NAVBOX NX21";
    QTest::newRow("VP2") << "VP2" << "VP2";
}

void TestSystemInformation::productNames()
{
    QFETCH(QString, product);
    QFETCH(QString, name);
    // The last argument is "161" in each row, so a different name can only come from the product
    // string.
    SystemInformation info("JB", "JB", "LINUX", product, "SD", "161");
    QCOMPARE(info.productName, name);
    QVERIFY(info.isSoftwareJB && info.isHardwareJB && info.isLinux && !info.isWindows);
}

void TestSystemInformation::comparisonsAreCaseSensitive()
{
    // A wrongly cased value matches neither side: "windows" sets neither isWindows nor isLinux, so
    // there is no fallback.
    SystemInformation info("cu", "Cu", "windows", "HDX200", "SD", "161");
    QVERIFY(!info.isWindows);
    QVERIFY(!info.isLinux);
    QVERIFY(!info.isHardwareCU && !info.isHardwareJB);
    QVERIFY(!info.isSoftwareCU && !info.isSoftwareJB);
}

void TestSystemInformation::fourSeparateNotificationObjects()
{
    // The order matters, as the checks below pick emitters by index: 0 is SerializableClass, 1 is
    // NmeaHandler.
    QList<SignalEmitter*> emitters = {SerializableClass::signalEmitter(), NmeaHandler::getSignalEmitter(),
                                      SetupPropertyInfo::getSignalEmitter(), AbstractButtonInfo::getSignalEmitter()};
    for (int i = 0; i < emitters.size(); ++i) {
        QVERIFY(emitters.at(i));
        QCOMPARE(emitters.at(i)->parent(), static_cast<QObject*>(nullptr));
        // Starting at i + 1 compares each pair once, six pairs for four objects.
        for (int j = i + 1; j < emitters.size(); ++j)
            QVERIFY(emitters.at(i) != emitters.at(j));
    }
    QCOMPARE(NmeaHandler::getSignalEmitter(), emitters.at(1));

    // A signal on one object reaches only the connections made on that object.
    QSignalSpy onData(emitters.at(0), &SignalEmitter::signalEmitString);
    QSignalSpy onHandlers(emitters.at(1), &SignalEmitter::signalNmeaMessageTypeAndPortAndId);
    emit emitters.at(1)->signalNmeaMessageTypeAndPortAndId("DPT", UDP, "SD");
    QCOMPARE(onData.count(), 0);
    QCOMPARE(onHandlers.count(), 1);
    // The first at() picks the emission, the second its argument, so this is the port.
    QCOMPARE(onHandlers.at(0).at(1).value<Port>(), UDP);

    // methodCount() includes inherited methods; subtracting the offset leaves those the emitter's
    // own class declares. Adding a signal or slot there changes the 14.
    QCOMPARE(emitters.at(0)->metaObject()->methodCount() - emitters.at(0)->metaObject()->methodOffset(), 14);
}

QTEST_GUILESS_MAIN(TestSystemInformation)
#include "tst_systeminformation.moc"
