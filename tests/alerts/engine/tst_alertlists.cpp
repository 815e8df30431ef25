/*
 * Drives an alert engine that holds a single alert type and checks the lists of alerts it sends:
 * ALC lists while ALF mode is on, ALR lists while it is off, and the numbering of ALF sentences on
 * request. Each test builds its own fixture from alertDeepRow, acts on the alert through its type
 * controller or asks the AlfController for a message, and then reads the recorded signals or takes
 * the sentences. Tests of the periodic lists move a ManualAlertClock by hand instead of waiting.
 */
#include <QtTest>

#include "AlertEngineFixture.h"
#include "ManualAlertClock.h"
#include "alerts/engine/BasicAlert.h"

class TestAlertLists : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: its sentences hold the instance number 1 of the first alert of the process.
    void alcListsTheActiveAlertWithARunningSequence();
    void reportedNormalAlertIsNotListed();
    void unreportedNormalAlertIsListedUntilItsAlf();
    void alcListComesEvery30sOnlyInAlfMode();
    void alrListShowsTheActiveAlertsOrOneEmptyEntry_data();
    void alrListShowsTheActiveAlertsOrOneEmptyEntry();
    void alfNeedsAnInstanceAndItsSequenceWraps();
};

void TestAlertLists::alcListsTheActiveAlertWithARunningSequence()
{
    AlertEngineFixture fixture({alertDeepRow});
    fixture.engine.setAlfMode(true);
    // The literal sentences below contain this number and a checksum over it, so an alert built
    // earlier in the process is reported here first.
    QCOMPARE(fixture.type("AlertDeep")->getAlert()->getInstanceNumber(), 1);
    fixture.type("AlertDeep")->raiseAlert("Test");
    // Takes away the sentence sent for the raise, because the next comparison expects exactly two
    // ALC sentences.
    fixture.takeSentences();

    fixture.engine.getAlfController()->createAlcMessage();
    fixture.engine.getAlfController()->createAlcMessage();
    QCOMPARE(fixture.takeSentences(),
             QStringList({"$SDALC,01,01,00,1,,10456,1,1*5E", "$SDALC,01,01,01,1,,10456,1,1*5F"}));
    // Two lists are out already, so 98 more complete the numbers 00 to 99. The list after that
    // starts again at 00.
    for (int i = 2; i < 100; ++i)
        fixture.engine.getAlfController()->createAlcMessage();
    QCOMPARE(fixture.alc.last().at(0).toString(), QString(",01,01,99,1,,10456,1,1"));
    fixture.engine.getAlfController()->createAlcMessage();
    QCOMPARE(fixture.alc.last().at(0).toString(), QString(",01,01,00,1,,10456,1,1"));
}

void TestAlertLists::reportedNormalAlertIsNotListed()
{
    AlertEngineFixture fixture({alertDeepRow});
    fixture.engine.setAlfMode(true);
    SingleAlertTypeController* deep = fixture.type("AlertDeep");
    deep->raiseAlert("Test");
    // Acknowledging before clearing matters: the clear then leads straight to Normal. Each of the
    // three changes goes out as an ALF, which makes the alert a reported one.
    deep->acknowledgeAlert("Test");
    deep->clearAlert("Test");
    QCOMPARE(fixture.alf.count(), 3);
    fixture.takeSentences();

    fixture.engine.getAlfController()->createAlcMessage();
    QCOMPARE(fixture.takeSentences(), QStringList{"$SDALC,01,01,00,0,,,,*69"});
}

void TestAlertLists::unreportedNormalAlertIsListedUntilItsAlf()
{
    AlertEngineFixture fixture({alertDeepRow});
    SingleAlertTypeController* deep = fixture.type("AlertDeep");
    BasicAlert* alert = deep->getAlert();
    deep->raiseAlert("Test");
    deep->acknowledgeAlert("Test");
    deep->clearAlert("Test");
    QVERIFY(alert->isNormal());
    // ALF mode starts after the alert is back to Normal, so none of its three changes has been
    // reported by an ALF and the alert stays in the list.
    fixture.engine.setAlfMode(true);
    // The %1 is left open for the list's sequence number. The final 3 is the revision: raise gives
    // 1, acknowledge 2 and clear 3.
    const QString entry = ",01,01,%1,1,,10456," + QString::number(alert->getInstanceNumber()) + ",3";

    AlfController* alf = fixture.engine.getAlfController();
    alf->createAlcMessage();
    alf->createAlcMessage();
    QCOMPARE(fixture.alc.at(0).at(0).toString(), entry.arg("00"));
    QCOMPARE(fixture.alc.at(1).at(0).toString(), entry.arg("01"));

    // This ALF reports the Normal state, and the next list has 0 entries. Its sequence number
    // still runs on to 02. The count of 1 also shows that no ALF went out before.
    alf->createAlfMessage(10456, alert->getInstanceNumber());
    QCOMPARE(fixture.alf.count(), 1);
    alf->createAlcMessage();
    QCOMPARE(fixture.alc.at(2).at(0).toString(), QString(",01,01,02,0,,,,"));
}

void TestAlertLists::alcListComesEvery30sOnlyInAlfMode()
{
    // Declared before the fixture, so the clock exists when the engine is built and is destroyed
    // after it.
    ManualAlertClock clock;
    AlertEngineFixture fixture({alertDeepRow});
    clock.advance(90000);
    fixture.engine.setAlfMode(false);
    clock.advance(90000);
    QCOMPARE(fixture.alc.count(), 0);

    fixture.engine.setAlfMode(true);
    // The first list needs a full 30000 ms after the switch to ALF mode. A further 60 s bring two
    // more, numbered 01 and 02.
    clock.advance(29999);
    QCOMPARE(fixture.alc.count(), 0);
    clock.advance(1);
    QCOMPARE(fixture.alc.count(), 1);
    clock.advance(60000);
    QCOMPARE(fixture.alc.count(), 3);
    QCOMPARE(fixture.alc.last().at(0).toString(), QString(",01,01,02,0,,,,"));
}

void TestAlertLists::alrListShowsTheActiveAlertsOrOneEmptyEntry_data()
{
    QTest::addColumn<bool>("transferred");
    QTest::addColumn<QString>("entry");
    QTest::newRow("alert Normal") << false << ",,,V,V,";
    // A transferred alert still counts as active and appears as A,A, while a Normal alert is left
    // out and the list falls back to the entry without identifier and text.
    QTest::newRow("responsibility transferred") << true << ",,10456,A,A,Deep Water";
}

void TestAlertLists::alrListShowsTheActiveAlertsOrOneEmptyEntry()
{
    QFETCH(bool, transferred);
    QFETCH(QString, entry);
    ManualAlertClock clock;
    AlertEngineFixture fixture({alertDeepRow});
    fixture.engine.setAlfMode(false);
    if (transferred) {
        fixture.type("AlertDeep")->raiseAlert("Test");
        fixture.type("AlertDeep")->transferResponsibility("Test");
    }
    // Drops the sentences of the raise and the transfer, so that the first one taken later is the
    // list itself.
    fixture.takeSentences();

    clock.advance(59999);
    QCOMPARE(fixture.alrList.count(), 0);
    // The period is 60 s: the first list is due at 60000 ms and the second at 120000 ms.
    clock.advance(1);
    clock.advance(60000);
    QCOMPARE(fixture.alrList.count(), 2);
    for (const QList<QVariant>& arguments : qAsConst(fixture.alrList))
        QCOMPARE(arguments.at(0).value<QList<QString>>(), QList<QString>{entry});
    if (!transferred)
        QCOMPARE(fixture.takeSentences().first(), QString("$SDALR,,,V,V,*64"));
    QCOMPARE(fixture.alc.count(), 0);
    // No change may be left pending, even for the alert that was raised and transferred.
    QVERIFY(!fixture.type("AlertDeep")->getAlert()->isChangePresent());
}

void TestAlertLists::alfNeedsAnInstanceAndItsSequenceWraps()
{
    AlertEngineFixture fixture({alertDeepRow});
    fixture.engine.setAlfMode(true);
    AlfController* alf = fixture.engine.getAlfController();
    const int instance = fixture.type("AlertDeep")->getAlert()->getInstanceNumber();
    // None of these three names an existing alert: instance 0, an instance number one too high,
    // and an identifier the engine has no type for. They are dropped without a sentence.
    alf->createAlfMessage(10456, 0);
    alf->createAlfMessage(10456, instance + 1);
    alf->createAlfMessage(10457, instance);
    QCOMPARE(fixture.alf.count(), 0);

    // Eleven messages pass through 0 to 9 and reach 0 again; this number has one digit, whereas
    // the one of the ALC lists runs to 99.
    for (int i = 0; i < 11; ++i)
        alf->createAlfMessage(10456, instance);
    QStringList sequence;
    // The text starts with a comma, so part 0 is empty: in ",1,1,0,," part 3 is the 0, the
    // sequence number.
    for (const QList<QVariant>& arguments : qAsConst(fixture.alf))
        sequence << arguments.at(0).toString().section(',', 3, 3);
    QCOMPARE(sequence, QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}));
    QCOMPARE(fixture.alf.first().at(0).toString(), QString(",1,1,0,,"));
}

QTEST_GUILESS_MAIN(TestAlertLists)
#include "tst_alertlists.moc"
