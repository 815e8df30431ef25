/*
 * Exercises the process-wide handler registry and the pairing request against the live singletons.
 * The registry is looked up by talker and formatter, and the handler found there is the one whose
 * request is sent. The cases share that registry, so the one that swaps its entry has to put the
 * original back for the case after it.
 */
#include <QtTest>

#include <QSignalSpy>

#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"
#include "nmea/HandlerPtlvPair.h"
#include "nmea/NmeaHandlerContainer.h"

// The handler registry's lookup and the pairing request as far as the data model relies on it.
class TestHandlerPtlvPair : public QObject
{
    Q_OBJECT
private slots:
    void registryHoldsThePairHandler();
    void registeringReplacesAndRemoves();
    void pairRequestForgetsReceivedTimestampsFirst();
};

void TestHandlerPtlvPair::registryHoldsThePairHandler()
{
    NmeaHandlerContainer* container = NmeaHandlerContainer::instance();
    QCOMPARE(NmeaHandlerContainer::instance(), container);
    QVERIFY(qobject_cast<HandlerPtlvPair*>(container->getHandler("PTLV", "PAIR")));
    // Both parts of the key have to match: a known talker with another formatter, or the reverse,
    // gives null.
    QCOMPARE(container->getHandler("PTLV", "VBWX"), nullptr);
    QCOMPARE(container->getHandler("SD", "PAIR"), nullptr);
}

void TestHandlerPtlvPair::registeringReplacesAndRemoves()
{
    NmeaHandlerContainer* container = NmeaHandlerContainer::instance();
    NmeaHandler* own = container->getHandler("PTLV", "PAIR");
    {
        // The inner scope destroys the replacement while it is still filed, so the next lookup
        // meets a stale entry.
        HandlerPtlvPair replacement;
        container->registerHandler("PTLV", "PAIR", &replacement);
        QCOMPARE(container->getHandler("PTLV", "PAIR"), &replacement);
    }
    // A handler that is gone is not handed out.
    QCOMPARE(container->getHandler("PTLV", "PAIR"), nullptr);
    container->registerHandler("PTLV", "PAIR", own);
    QCOMPARE(container->getHandler("PTLV", "PAIR"), own);
    // Registering null empties the entry, which is why the original is filed once more at the end.
    container->registerHandler("PTLV", "PAIR", nullptr);
    QCOMPARE(container->getHandler("PTLV", "PAIR"), nullptr);
    container->registerHandler("PTLV", "PAIR", own);
}

void TestHandlerPtlvPair::pairRequestForgetsReceivedTimestampsFirst()
{
    ESDataClass* root = ESDataClass::instance();
    ESKX70Setup* kx70 = root->getSetup()->getKX70Setup();
    ESCommunicationInformation* info = root->communicationInformation;
    kx70->setReceivedTimestamp("SystemName", 1700000000);
    info->setReceivedTimestamp("CuPortsIn", 1700000001);

    auto* handler = qobject_cast<HandlerPtlvPair*>(NmeaHandlerContainer::instance()->getHandler("PTLV", "PAIR"));
    QVERIFY(handler);
    QList<qint64> timestampsAtSignal;
    // The timestamps are read inside the signal, because a check after the call could not tell
    // whether they were forgotten before or after the announcement.
    connect(handler, &HandlerPtlvPair::aboutToSendPairMsg, this, [&] {
        timestampsAtSignal << kx70->receivedTimestamp("SystemName") << info->receivedTimestamp("CuPortsIn");
    });
    QSignalSpy announced(handler, &HandlerPtlvPair::aboutToSendPairMsg);
    // One expected message per call: Qt Test fails the case if fewer than two resets are logged.
    QTest::ignoreMessage(QtDebugMsg, "SetupSerializableClass::initReceivedTimestampHash()");
    QTest::ignoreMessage(QtDebugMsg, "SetupSerializableClass::initReceivedTimestampHash()");

    handler->sendPairRequest();

    QCOMPARE(announced.count(), 1);
    QCOMPARE(timestampsAtSignal, (QList<qint64>{-1, -1}));
}

QTEST_GUILESS_MAIN(TestHandlerPtlvPair)
#include "tst_handlerptlvpair.moc"
