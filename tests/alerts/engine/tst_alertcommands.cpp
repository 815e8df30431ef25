/*
 * Drives a complete alert engine with remote commands and checks what comes back: the sentences
 * sent, the alert states, the stored command record and the heartbeat monitors. ACN sentences
 * enter through handleAcm and work in ALF mode, while ACK numbers enter through handleAck and work
 * with that mode off. The tests raise their alerts first and throw away the sentences this causes,
 * so that whatever the spies hold later comes from the command. The data-driven tests build a new
 * engine for each row, so no row inherits alerts, modes or records from the one before.
 */
#include <QtTest>

#include "AlertEngineFixture.h"
#include "alerts/engine/AcmMessage.h"
#include "alerts/engine/BasicAlert.h"
#include "alerts/engine/HeartbeatMonitorsList.h"
#include "alerts/engine/ResponsibilityOwnerHeartbeatMonitor.h"

namespace {

// Compared with the whole debug message, so the inner quotes and the source used by the refused
// rows must match exactly.
const QString refusedLine = "Alert command ignored, its source is not accepted: \"ZZ0009\"";

// Flattens a record so that one comparison covers all ten values and a failure shows them
// together. In "||230|0|A|C|,,230,0,A,C|CA0001|CA|handled" the time and manufacturer are empty,
// then come identifier 230, instance 0, command A, flag C, the raw body, the source, the talker
// and the run state.
QString recordText(const AcmMessage& record)
{
    return QStringList{record.getTime(),
                       record.getManufacturerMnemonic(),
                       QString::number(record.getAlertIdentifier()),
                       QString::number(record.getAlertInstance()),
                       record.getCommand(),
                       record.getStatusFlag(),
                       record.getRawBody(),
                       record.getSource(),
                       record.getTalker(),
                       record.isHandled() ? "handled" : "pending"}
        .join('|');
}

// Both alerts raised, commands accepted from "CA0001"; the sentences of the raise are taken away.
class CommandFixture : public AlertEngineFixture
{
public:
    // The mode is chosen before the alerts are raised, so the raise already happens in the mode
    // under test. The final takeSentences empties the spies; without it the sentences of the raise
    // would be compared with those expected from a command.
    explicit CommandFixture(bool alfMode)
        : AlertEngineFixture({alarmShallowRow, alertDeepRow})
    {
        engine.setAcceptedCommandSources({"CA0001"});
        engine.setAlfMode(alfMode);
        type("AlarmShallow")->raiseAlert("Sounder");
        type("AlertDeep")->raiseAlert("Sounder");
        takeSentences();
    }

    AlertState state(const QString& name) const { return type(name)->getAlert()->getState(); }
};

} // namespace

class TestAlertCommands : public QObject
{
    Q_OBJECT
private slots:
    void acnCommands_data();
    void acnCommands();
    void parsedCommandRunsOnce();
    void recordParsesTheDataFields_data();
    void recordParsesTheDataFields();
    void ackCommands_data();
    void ackCommands();
    void oneAckAcknowledgesEveryCategoryBTypeOfItsNumber();
    void eachModeIgnoresTheOtherModesCommands();
};

void TestAlertCommands::acnCommands_data()
{
    // The record column is the recordText left after the last received sentence, and an empty
    // debugLine means that no message is expected. {s} stands for the instance of AlarmShallow, as
    // {d} does for AlertDeep; both are known only once the alerts are raised.
    QTest::addColumn<QStringList>("received");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("alfMode");
    QTest::addColumn<QStringList>("sentences"); // {d}: instance of AlertDeep; without "*": checksum not compared
    QTest::addColumn<AlertState>("shallow");
    QTest::addColumn<AlertState>("deep");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("debugLine");
    const AlertState AU = AlertState::ActiveUnacknowledged;

    // A category A alarm answers acknowledgement and transfer with an ARC sentence that repeats
    // the command letter, and stays unacknowledged. No instance appears in that sentence, so its
    // checksum is fixed and gets compared.
    QTest::newRow("acknowledge CatA") << QStringList{"$CAACN,,,230,0,A,C*4D"} << "CA0001" << true
                                      << QStringList{"$SDARC,,,230,0,A*2B"} << AU << AU
                                      << "||230|0|A|C|,,230,0,A,C|CA0001|CA|handled" << "";
    QTest::newRow("transfer CatA") << QStringList{"$CAACN,,,230,0,O,C*43"} << "CA0001" << true
                                   << QStringList{"$SDARC,,,230,0,O*25"} << AU << AU
                                   << "||230|0|O|C|,,230,0,O,C|CA0001|CA|handled" << "";
    // The four commands run on one alert in turn. The third number of each ALF sentence climbs
    // from 2 to 5, but the number after the instance stops at 4: Q sends the transferred state
    // again without changing it.
    QTest::newRow("silence, acknowledge, transfer, repeat CatB")
        << QStringList{"$CAACN,,,10456,0,S,C*58", "$CAACN,,,10456,0,A,C*4A", "$CAACN,,,10456,0,O,C*44",
                       "$CAACN,,,10456,0,Q,C*5A"}
        << "CA0001" << true
        << QStringList{"$SDALF,1,1,2,,B,W,S,,10456,{d},2,0,Deep Water", "$SDALF,1,1,3,,B,W,A,,10456,{d},3,0,Deep Water",
                       "$SDALF,1,1,4,,B,W,O,,10456,{d},4,0,Deep Water", "$SDALF,1,1,5,,B,W,O,,10456,{d},4,0,Deep Water"}
        << AU << AlertState::ActiveResponsibilityTransferred << "||10456|0|Q|C|,,10456,0,Q,C|CA0001|CA|handled" << "";
    // The checksum depends on the instance number, so it cannot be written here; the command is
    // carried out without one.
    QTest::newRow("silence one instance") << QStringList{"$CAACN,,,10456,{d},S,C"} << "CA0001" << true
                                          << QStringList{"$SDALF,1,1,2,,B,W,S,,10456,{d},2,0,Deep Water"} << AU
                                          << AlertState::ActiveSilenced
                                          << "||10456|{d}|S|C|,,10456,{d},S,C|CA0001|CA|handled" << "";
    // Identifier and instance must belong to the same alert: 10456 with the instance of
    // AlarmShallow reaches neither, though the record is still marked handled.
    QTest::newRow("other instance") << QStringList{"$CAACN,,,10456,{s},S,C"} << "CA0001" << true << QStringList()
                                    << AU << AU << "||10456|{s}|S|C|,,10456,{s},S,C|CA0001|CA|handled" << "";
    // An empty instance is read as -1, not as 0. Only 0 addresses the alert whatever its instance,
    // so this command gets no ARC, unlike the first row.
    QTest::newRow("empty instance") << QStringList{"$CAACN,,,230,,A,C*7D"} << "CA0001" << true << QStringList() << AU
                                    << AU << "||230|-1|A|C|,,230,,A,C|CA0001|CA|handled" << "";
    QTest::newRow("instance above 999999") << QStringList{"$CAACN,,,10456,1000000,S,C"} << "CA0001" << true
                                           << QStringList() << AU << AU
                                           << "||10456|1000000|S|C|,,10456,1000000,S,C|CA0001|CA|handled" << "";
    QTest::newRow("unknown identifier") << QStringList{"$CAACN,,,4711,0,A,C"} << "CA0001" << true << QStringList()
                                        << AU << AU << "||4711|0|A|C|,,4711,0,A,C|CA0001|CA|handled" << "";
    QTest::newRow("unknown command") << QStringList{"$CAACN,,,10456,0,X,C"} << "CA0001" << true << QStringList() << AU
                                     << AU << "||10456|0|X|C|,,10456,0,X,C|CA0001|CA|handled" << "";
    // The second body has five fields instead of six. It replaces the raw body in the record, but
    // the values parsed from the first command stay, and so does the handled mark, so the silence
    // does not run twice.
    QTest::newRow("five data fields after a command")
        << QStringList{"$CAACN,,,10456,0,S,C*58", "$CAACN,,230,0,A,C*61"} << "CA0001" << true
        << QStringList{"$SDALF,1,1,2,,B,W,S,,10456,{d},2,0,Deep Water"} << AU << AlertState::ActiveSilenced
        << "||10456|0|S|C|,230,0,A,C|CA0001|CA|handled"
        << "Wrong ACM format!";
    // With no earlier command to fall back on, the record shows its initial values, identifier 0
    // and instance -1. The raw body and talker are filled in, the source is not.
    QTest::newRow("seven data fields") << QStringList{"$CAACN,,,230,0,A,C,X"} << "CA0001" << true << QStringList() << AU
                                       << AU << "||0|-1|||,,230,0,A,C,X||CA|handled" << "Wrong ACM format!";
    // Refusal comes before parsing: even the raw body and the talker stay empty. The next row
    // leaves the same blank record, but without a debug message.
    QTest::newRow("source not accepted") << QStringList{"$CAACN,,,10456,0,S,C*58"} << "ZZ0009" << true
                                         << QStringList() << AU << AU << "||0|-1||||||handled" << refusedLine;
    QTest::newRow("ALF mode off") << QStringList{"$CAACN,,,10456,0,S,C*58"} << "CA0001" << false << QStringList()
                                  << AU << AU << "||0|-1||||||handled" << "";
}

void TestAlertCommands::acnCommands()
{
    QFETCH(QStringList, received);
    QFETCH(QString, source);
    QFETCH(bool, alfMode);
    QFETCH(QStringList, sentences);
    QFETCH(AlertState, shallow);
    QFETCH(AlertState, deep);
    QFETCH(QString, record);
    QFETCH(QString, debugLine);

    CommandFixture fixture(alfMode);
    const QString deepInstance = QString::number(fixture.type("AlertDeep")->getAlert()->getInstanceNumber());
    const QString shallowInstance = QString::number(fixture.type("AlarmShallow")->getAlert()->getInstanceNumber());
    // The text is taken by value because replace changes it in place, and the row's data must stay
    // as fetched.
    auto fill = [&](QString text) { return text.replace("{d}", deepInstance).replace("{s}", shallowInstance); };
    // Has to be announced before the command runs. Qt Test also fails the row if the announced
    // message never arrives.
    if (!debugLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));

    for (const QString& sentence : received)
        fixture.engine.getAlfController()->handleAcm(fill(sentence), source);

    QStringList emitted = fixture.takeSentences();
    QStringList expected;
    // An expected sentence without "*" is compared without its checksum, so the emitted one is cut
    // at the "*". The size check keeps the index in range when too few sentences came out; the
    // comparison below then reports the difference.
    for (int i = 0; i < sentences.size(); ++i) {
        expected << fill(sentences.at(i));
        if (!expected.last().contains('*') && i < emitted.size())
            emitted[i] = emitted.at(i).section('*', 0, 0);
    }
    QCOMPARE(emitted, expected);
    QCOMPARE(fixture.state("AlarmShallow"), shallow);
    QCOMPARE(fixture.state("AlertDeep"), deep);
    QCOMPARE(recordText(fixture.engine.getAlfController()->getAcmMessage()), fill(record));

    HeartbeatMonitorsList* monitors = fixture.engine.getAlertsController()->getHeartbeatMonitors();
    // Only a completed transfer creates a heartbeat monitor. The category A transfer row is
    // answered with ARC and must leave the list empty.
    const bool transferred = deep == AlertState::ActiveResponsibilityTransferred;
    QCOMPARE(monitors->count(), transferred ? 1 : 0);
    if (transferred) {
        // The new owner is the sender of the command: the talker comes from the "$CA" of the
        // sentence, the other identity from the source argument.
        ResponsibilityOwnerHeartbeatMonitor* monitor = monitors->monitorFor("AlertDeep");
        QVERIFY(monitor);
        QCOMPARE(monitor->getSourceTalker(), QString("CA"));
        QCOMPARE(monitor->getSourceSfi(), QString("CA0001"));
        QCOMPARE(fixture.type("AlertDeep")->getLastSource(), QString("CA0001"));
    }
}

void TestAlertCommands::parsedCommandRunsOnce()
{
    CommandFixture fixture(true);
    AlfController* alf = fixture.engine.getAlfController();
    // A record that has held no command counts as handled, so handleAcm without arguments has
    // nothing to run.
    QVERIFY(alf->getAcmMessage().isHandled());
    alf->handleAcm();
    QCOMPARE(fixture.takeSentences(), QStringList());

    // A category A command suits this check because the alarm's state does not change: a second
    // run would send ARC again and be seen.
    alf->handleAcm("$CAACN,,,230,0,A,C*4D", "CA0001");
    QCOMPARE(fixture.takeSentences(), QStringList{"$SDARC,,,230,0,A*2B"});
    alf->handleAcm();
    alf->handleAcm();
    QCOMPARE(fixture.takeSentences(), QStringList());
}

void TestAlertCommands::recordParsesTheDataFields_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("record");
    // Source and talker are expected empty in these rows, since parse receives only the data
    // fields.
    QTest::newRow("all fields") << "093015,,10456,2,S,C" << "093015||10456|2|S|C|093015,,10456,2,S,C|||pending";
    QTest::newRow("empty instance") << ",TLV,230,,A,C" << "|TLV|230|-1|A|C|,TLV,230,,A,C|||pending";
    // Text that is not a number gives identifier 0 and parsing still succeeds, whereas the empty
    // instance above gives -1.
    QTest::newRow("identifier not a number") << ",,deep,0,Q,C" << "||0|0|Q|C|,,deep,0,Q,C|||pending";
}

void TestAlertCommands::recordParsesTheDataFields()
{
    QFETCH(QString, body);
    QFETCH(QString, record);
    AcmMessage message;
    // Set before parsing to show that parse clears an earlier source: the expected records have
    // none.
    message.setSource("CA0001");
    QVERIFY(message.parse(body));
    QCOMPARE(recordText(message), record);
}

void TestAlertCommands::ackCommands_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<AlertState>("deep");
    QTest::addColumn<QString>("debugLine");
    const AlertState AU = AlertState::ActiveUnacknowledged;
    // ALR sentences carry no instance number, so the expected text includes the checksum.
    QTest::newRow("CatB alert") << "10456" << "CA0001" << QStringList{"$SDALR,,10456,A,A,Deep Water*13"}
                                << AlertState::ActiveAcknowledged << "";
    // A category A alarm cannot be acknowledged this way, and neither this row nor the next two
    // produce a debug message.
    QTest::newRow("CatA alarm") << "230" << "CA0001" << QStringList() << AU << "";
    QTest::newRow("not a number") << "x" << "CA0001" << QStringList() << AU << "";
    QTest::newRow("unknown number") << "4711" << "CA0001" << QStringList() << AU << "";
    QTest::newRow("source not accepted") << "10456" << "ZZ0009" << QStringList() << AU << refusedLine;
}

void TestAlertCommands::ackCommands()
{
    QFETCH(QString, number);
    QFETCH(QString, source);
    QFETCH(QStringList, sentences);
    QFETCH(AlertState, deep);
    QFETCH(QString, debugLine);
    CommandFixture fixture(false);
    if (!debugLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    fixture.engine.getAlrController()->handleAck(number, source);
    QCOMPARE(fixture.takeSentences(), sentences);
    QCOMPARE(fixture.state("AlertDeep"), deep);
    QCOMPARE(fixture.state("AlarmShallow"), AlertState::ActiveUnacknowledged);
}

void TestAlertCommands::oneAckAcknowledgesEveryCategoryBTypeOfItsNumber()
{
    // Three types share number 10459, but one of them is category C; the fourth is category B
    // under another number. This separates a match by number from a match by category.
    AlertEngineFixture fixture({"AlertDisplayComms,Display Comms,10459,Alert,CatB,WarningToAlarm",
                                "AlertPowerFailure,Power Fail,10460,Alert,CatB,WarningToAlarm",
                                "AlertDisplayError,KX70 Comms Fail,10459,Alert,CatB,WarningToAlarm",
                                "AlertDisplayCaution,KX70 Comms,10459,Alert,CatC,WarningToAlarm"});
    fixture.engine.setAcceptedCommandSources({"CA0001", "CA0002"});
    fixture.engine.setAlfMode(false);
    for (SingleAlertTypeController* type : fixture.engine.getAlertsController()->getControllers())
        type->raiseAlert("Sounder");
    fixture.takeSentences();

    // Uses the second accepted source, so the last source checked below can only come from this
    // command. The two answers follow the order of the definition rows.
    fixture.engine.getAlrController()->handleAck("10459", "CA0002");
    QCOMPARE(fixture.takeSentences(), QStringList({"$SDALR,,10459,A,A,Display Comms*78",
                                                   "$SDALR,,10459,A,A,KX70 Comms Fail*34"}));
    QCOMPARE(fixture.type("AlertPowerFailure")->getAlert()->getState(), AlertState::ActiveUnacknowledged);
    QCOMPARE(fixture.type("AlertDisplayCaution")->getAlert()->getState(), AlertState::ActiveUnacknowledged);
    QCOMPARE(fixture.type("AlertDisplayError")->getLastSource(), QString("CA0002"));
}

void TestAlertCommands::eachModeIgnoresTheOtherModesCommands()
{
    CommandFixture fixture(true);
    // In ALF mode an ACK is dropped although its source is accepted and its number matches an
    // alert that could be acknowledged.
    fixture.engine.getAlrController()->handleAck("10456", "CA0001");
    QCOMPARE(fixture.state("AlertDeep"), AlertState::ActiveUnacknowledged);
    QCOMPARE(fixture.takeSentences(), QStringList());

    fixture.engine.setAlfMode(false);
    fixture.engine.getAlfController()->handleAcm("$CAACN,,,10456,0,A,C*4A", "CA0001");
    QCOMPARE(fixture.state("AlertDeep"), AlertState::ActiveUnacknowledged);
    // Also shows that switching the mode off sent nothing, as the spies were last emptied before
    // the switch.
    QCOMPARE(fixture.takeSentences(), QStringList());
    QVERIFY(!fixture.engine.isAlfMode());

    // Until setAlfMode is called neither controller is enabled, so a raise and even direct
    // requests for both lists send nothing.
    AlertEngineFixture unset({alertDeepRow});
    QVERIFY(!unset.engine.getAlfController()->isEnabled());
    QVERIFY(!unset.engine.getAlrController()->isEnabled());
    unset.type("AlertDeep")->raiseAlert("Sounder");
    unset.engine.getAlfController()->createAlcMessage();
    unset.engine.getAlrController()->createAlrList();
    QCOMPARE(unset.takeSentences(), QStringList());
}

QTEST_GUILESS_MAIN(TestAlertCommands)
#include "tst_alertcommands.moc"
