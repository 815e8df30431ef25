/*
 * Checks how a definition row becomes an alert type with its BasicAlert, and how the type passes
 * commands on to that alert. Building a type registers both objects by name and files two
 * connection requests in the shared SignalExtender, so tests compare the request count with the
 * one taken beforehand. The escalation time is shared too: it is static in BasicAlert and set by
 * each type built. Tests that need published sentences or passing time use the engine fixture and
 * a manual clock, while the others call the type directly.
 */
#include <QtTest>

#include "AlertEngineFixture.h"
#include "ManualAlertClock.h"
#include "alerts/engine/BasicAlert.h"

class TestSingleAlertTypeController : public QObject
{
    Q_OBJECT
private slots:
    void definitionRowGivesTheType_data();
    void definitionRowGivesTheType();
    void typeRegistersItselfAndRequestsItsConnections();
    void unknownNamesGiveAnAlertThatCannotBeAcknowledged();
    void rowWithoutIdentifierIsRejected_data();
    void rowWithoutIdentifierIsRejected();
    void heartbeatWatchEndsOnMissingHeartbeatAndOnEveryClear();
    void newAlertTextIsPublishedOnce();
    void lastSourceFollowsEachCommand();
    void directlyBuiltTypeUsesItsNameAsText();
};

void TestSingleAlertTypeController::definitionRowGivesTheType_data()
{
    // Priority, category and escalation are compared as plain integers, so reordering one of those
    // enums breaks these rows even if the parsing is unchanged.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("identifier");
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("escalation");
    QTest::addColumn<bool>("rectifiedNeedsAck");
    QTest::addColumn<int>("minutes");
    QTest::newRow("full six columns") << "AlarmShallow,Shallow Water,230,Alarm,CatA,AlarmToAlarm" << "AlarmShallow"
                                      << "Shallow Water" << 230 << 0 << 0 << 3 << true << 60;
    // An identifier that is not a number becomes 0. Missing columns give 1 for priority, category
    // and escalation, an acknowledgement after rectification, and 60 minutes.
    QTest::newRow("three columns, identifier not a number") << "X,Text X,abc" << "X" << "Text X" << 0 << 1 << 1 << 1
                                                            << true << 60;
    // The flag is read from the eighth column and the minutes from the ninth; the seventh is left
    // empty here.
    QTest::newRow("nine columns") << "Y,Text Y,5,Caution,CatC,None,,false,15" << "Y" << "Text Y" << 5 << 2 << 2 << 0
                                  << false << 15;
    // The "false" stands in the seventh column, which does not set the flag, so the default of
    // true remains. The 60 also shows that a row without minutes resets the 15 left by the row
    // before.
    QTest::newRow("seven columns") << "Z,Text Z,6,EmergencyAlarm,CatA,WarningToAlarm,false" << "Z" << "Text Z" << 6
                                   << 3 << 0 << 2 << true << 60;
    // The comparison is case-sensitive: "True" does not count as true. The minutes after it are
    // still read.
    QTest::newRow("flag in other case") << "V,Text V,7,Alert,CatB,None,,True,20" << "V" << "Text V" << 7 << 1 << 1 << 0
                                        << false << 20;
    // Unknown names do not reject the row; each maps to a value of its own, 4 for priority, 3 for
    // category and 4 for escalation, not to the defaults for missing columns.
    QTest::newRow("unknown names") << "Odd,Odd text,77,Loud,CatZ,Sometimes" << "Odd" << "Odd text" << 77 << 4 << 3 << 4
                                   << true << 60;
}

void TestSingleAlertTypeController::definitionRowGivesTheType()
{
    QFETCH(QString, row);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, identifier);
    QFETCH(int, priority);
    QFETCH(int, category);
    QFETCH(int, escalation);
    QFETCH(bool, rectifiedNeedsAck);
    QFETCH(int, minutes);

    SingleAlertTypeController type(row.split(','), nullptr);
    // Static, so it holds the value of the type built last. It must be read before another type is
    // constructed.
    QCOMPARE(BasicAlert::getEscaltionTime(), minutes);
    const BasicAlert* alert = type.getAlert();
    QCOMPARE(type.getAlertName(), name);
    QCOMPARE(type.getAlertText(), text);
    QCOMPARE(type.getLastSource(), QString());
    QCOMPARE(type.getManufacturerMnemonic(), QString());
    QCOMPARE(alert->getAlertIdentifier(), identifier);
    QCOMPARE(int(alert->getPriority()), priority);
    QCOMPARE(int(alert->getDefinedPriority()), priority);
    QCOMPARE(int(alert->getCategory()), category);
    QCOMPARE(int(alert->getEscalationKind()), escalation);
    QCOMPARE(alert->getRectifiedNeedsAck(), rectifiedNeedsAck);
    QVERIFY(alert->isNormal());
    // As a child of the type, the alert is deleted with it.
    QCOMPARE(alert->parent(), &type);
}

void TestSingleAlertTypeController::typeRegistersItselfAndRequestsItsConnections()
{
    SignalExtender* registry = SignalExtender::instance();
    // Requests of earlier tests may still be in the shared registry, so the new ones start at this
    // index.
    const int filed = registry->getPendingRequests().size();
    SingleAlertTypeController type(alarmShallowRow.split(','), nullptr);
    QCOMPARE(registry->findObject("AlarmShallow"), &type);
    QCOMPARE(registry->findObject("AlarmShallow_basic_alert"), type.getAlert());

    const QVector<ConnectionRequest>& requests = registry->getPendingRequests();
    QCOMPARE(requests.size(), filed + 2);
    QStringList texts;
    for (int i = filed; i < requests.size(); ++i) {
        const ConnectionRequest& request = requests.at(i);
        texts << QStringList{request.getSignalOwner(), request.getSignal(), request.getSlotOwner(), request.getSlot(),
                             QString::number(request.getType())}
                     .join(" | ");
    }
    // The slots take two arguments and the signals three; Qt allows this and drops the state. The
    // receivers are given by name, so the requests can be filed although this test builds no
    // AlfController or AlrController.
    QCOMPARE(texts, QStringList({"AlarmShallow_basic_alert | 2stateChanged(int, int, AlertState) | AlfController | "
                                 "1createAlfMessage(int, int) | 0",
                                 "AlarmShallow_basic_alert | 2alrStateChanged(int, int, AlertState) | AlrController | "
                                 "1createAlrMessage(int, int) | 0"}));
}

void TestSingleAlertTypeController::unknownNamesGiveAnAlertThatCannotBeAcknowledged()
{
    // Declared before the fixture, so it is destroyed after it.
    ManualAlertClock clock;
    AlertEngineFixture fixture({"Odd,Odd text,77,Loud,CatZ,Sometimes"});
    fixture.engine.setAlfMode(true);
    SingleAlertTypeController* odd = fixture.type("Odd");
    odd->raiseAlert("Test");
    // With the unknown priority and category, acknowledging, silencing and transferring all leave
    // the alert active and unacknowledged.
    odd->acknowledgeAlert("Test");
    odd->silenceAlert("Test");
    odd->transferResponsibility("Test");
    QCOMPARE(odd->getAlert()->getState(), AlertState::ActiveUnacknowledged);
    // 60 minutes in milliseconds, the default escalation time. The alert escalates once, yet its
    // priority stays at the unknown value 4.
    clock.advance(60 * 60000);
    QCOMPARE(odd->getAlert()->getEscalationCounter(), 1);
    QCOMPARE(int(odd->getAlert()->getPriority()), 4);

    const QString instance = QString::number(odd->getAlert()->getInstanceNumber());
    // One sentence comes from the raise and one from the escalation; the three refused commands
    // send none. Between the two, the sentence number goes from 0 to 1, the revision from 1 to 2
    // and the escalation counter from 0 to 1.
    QCOMPARE(fixture.alf.count(), 2);
    QCOMPARE(fixture.alf.at(0).at(0).toString(), ",1,1,0,,B,W,V,,77," + instance + ",1,0,Odd text");
    QCOMPARE(fixture.alf.at(1).at(0).toString(), ",1,1,1,,B,W,V,,77," + instance + ",2,1,Odd text");
}

void TestSingleAlertTypeController::rowWithoutIdentifierIsRejected_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("two columns") << "Short,Only two";
    // Splitting an empty string gives one empty column, not zero columns, so this row is also too
    // short.
    QTest::newRow("empty") << "";
}

void TestSingleAlertTypeController::rowWithoutIdentifierIsRejected()
{
    QFETCH(QString, row);
    const int filed = SignalExtender::instance()->getPendingRequests().size();
    // The text must match exactly, and Qt Test fails the test if the message never arrives, so
    // this also checks that the rejection is logged.
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("Alert definition needs a name, a text and an identifier: \"" + row + "\""));
    // The bad row comes first to show that it is skipped and the rows after it are still read;
    // AlertDeep then takes index 0.
    AlertsController controller({row, alertDeepRow});
    QCOMPARE(controller.getControllers().size(), 1);
    QCOMPARE(controller.controllerAt(0)->getAlertName(), QString("AlertDeep"));
    // The two requests belong to AlertDeep, so the rejected row has left nothing in the registry.
    QCOMPARE(SignalExtender::instance()->getPendingRequests().size(), filed + 2);
}

void TestSingleAlertTypeController::heartbeatWatchEndsOnMissingHeartbeatAndOnEveryClear()
{
    SingleAlertTypeController type(alertDeepRow.split(','), nullptr);
    QSignalSpy removals(&type, &SingleAlertTypeController::removeMonitor);
    type.raiseAlert("Sounder");
    type.transferResponsibility("CA0001");
    // A raise from the ordinary source does not end the watch, even after a transfer.
    type.raiseAlert("Sounder");
    QCOMPARE(removals.count(), 0);
    type.transferResponsibility("CA0001");
    // This source name is what tells a lost heartbeat from other raises: it ends the watch and
    // takes the alert back.
    type.raiseAlert("HeartbeatMissing");
    QCOMPARE(removals.count(), 1);
    QCOMPARE(type.getAlert()->getState(), AlertState::ActiveUnacknowledged);

    type.clearAlert("Sounder");
    // The second clear finds the alert rectified already but still asks for the monitor's removal,
    // which brings the total to 1 + 2 = 3.
    type.clearAlert("Sounder");
    QCOMPARE(type.getAlert()->getState(), AlertState::RectifiedUnacknowledged);
    QCOMPARE(removals.count(), 3);
    // The alert name is the sole argument, so the receiver can tell which monitor to remove.
    for (const QList<QVariant>& arguments : qAsConst(removals))
        QCOMPARE(arguments, QList<QVariant>{"AlertDeep"});
}

void TestSingleAlertTypeController::newAlertTextIsPublishedOnce()
{
    SingleAlertTypeController type(alertDeepRow.split(','), nullptr);
    type.raiseAlert("Sounder");
    QSignalSpy changes(type.getAlert(), &BasicAlert::stateChanged);
    // This is the text from the definition row, so nothing changes and nothing is published.
    type.setAlertText("Deep Water");
    QCOMPARE(changes.count(), 0);
    type.setAlertText("Deep Water 250 m");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(type.getAlertText(), QString("Deep Water 250 m"));
    // The raise gave revision 1 and the new text gives 2. The state is announced again without
    // changing, so the previous state equals the current one.
    QCOMPARE(type.getAlert()->getRevisionCounter(), 2);
    QCOMPARE(type.getAlert()->getState(), AlertState::ActiveUnacknowledged);
    QCOMPARE(type.getAlert()->getPreviousState(), AlertState::ActiveUnacknowledged);
}

void TestSingleAlertTypeController::lastSourceFollowsEachCommand()
{
    SingleAlertTypeController type(alertDeepRow.split(','), nullptr);
    // The order matters for the final state: the test alert after the clear makes the alert active
    // again, and the last acknowledgement then leaves it active and acknowledged.
    const QList<QPair<QString, void (SingleAlertTypeController::*)(QString)>> commands = {
        {"one", &SingleAlertTypeController::raiseAlert},
        {"two", &SingleAlertTypeController::silenceAlert},
        {"three", &SingleAlertTypeController::acknowledgeAlert},
        {"four", &SingleAlertTypeController::transferResponsibility},
        {"five", &SingleAlertTypeController::clearAlert},
        {"six", &SingleAlertTypeController::testAlert},
        {"seven", &SingleAlertTypeController::acknowledgeAlert}};
    for (const auto& command : commands) {
        (type.*command.second)(command.first);
        QCOMPARE(type.getLastSource(), command.first);
    }
    QCOMPARE(type.getAlert()->getState(), AlertState::ActiveAcknowledged);
    // Deactivation carries no source, so the last source stays with the command before it.
    type.setAlertDeactivated(true);
    QVERIFY(type.getAlert()->isAlertDeactivated());
    QCOMPARE(type.getLastSource(), QString("seven"));
}

void TestSingleAlertTypeController::directlyBuiltTypeUsesItsNameAsText()
{
    // Without a definition row there is no separate text, so the name serves as both. Registration
    // under the name and the _basic_alert suffix works as for a type built from a row.
    SingleAlertTypeController type("AlertGps", nullptr, 321, AlertPriority::Caution, AlertCategory::CatC,
                                   AlertEscalation::None, false, 7);
    QCOMPARE(type.getAlertText(), QString("AlertGps"));
    QCOMPARE(type.getAlert()->getAlertIdentifier(), 321);
    QCOMPARE(type.getAlert()->getPriority(), AlertPriority::Caution);
    // The last constructor argument sets the shared escalation time, just as the ninth column of a
    // row does.
    QCOMPARE(BasicAlert::getEscaltionTime(), 7);
    QCOMPARE(SignalExtender::instance()->findObject("AlertGps"), &type);
    QCOMPARE(SignalExtender::instance()->findObject("AlertGps_basic_alert"), type.getAlert());
}

QTEST_GUILESS_MAIN(TestSingleAlertTypeController)
#include "tst_singlealerttypecontroller.moc"
