/*
 * Feeds PTLV sentences to their handlers and checks what reaches the NmeaData store, the setup and
 * the signals. The speed and temperature sentences write to NmeaData, the mute command writes to
 * the test-screen setup, and the DAT, SNF, CFG and TST sentences leave NmeaData without valid
 * values. NmeaData is invalidated before each test, but the setup belongs to the ESDataClass
 * singleton and is not reset between tests.
 */
#include <QtTest>

#include "SentenceIntake.h"
#include "StoreValues.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/SerializableClass.h"
#include "nmea/HandlerPtlvCfg.h"
#include "nmea/HandlerPtlvDat.h"
#include "nmea/HandlerPtlvMtwf.h"
#include "nmea/HandlerPtlvSnf.h"
#include "nmea/HandlerPtlvSyc.h"
#include "nmea/HandlerPtlvTst.h"
#include "nmea/HandlerPtlvVbwf.h"
#include "unconstructed/HandlerPtlvVbwx.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"
#include "nmea/SignalEmitter.h"

namespace {
ESTestScreenSetup* testScreenSetup()
{
    return ESDataClass::instance()->getSetup()->getTestScreenSetup();
}
} // namespace

// The proprietary speed-log sentences: water speeds and temperature screened and stored, the sensor record
// ignored on this unit, the sensor information and configuration accepted, and the sensor mute command.
class TestProprietarySensorSentences : public QObject
{
    Q_OBJECT

    // The test-screen writes and the transfer texts of a mute command, in the order they came.
    struct MuteRecorder : QObject {
        QStringList events;
        // Each connection names the recorder as its context object, so they all end when it is
        // destroyed and a later recorder starts on its own. The struct needs no Q_OBJECT because
        // it receives through lambdas.
        MuteRecorder()
        {
            ESTestScreenSetup* setup = testScreenSetup();
            connect(setup, &ESTestScreenSetup::UseSensorMutedAlertChanged, this,
                    [this](int value) { events << "UseSensorMutedAlertChanged(" + QString::number(value) + ")"; });
            connect(setup, &ESTestScreenSetup::SensorMuteChanged, this,
                    [this](int value) { events << "SensorMuteChanged(" + QString::number(value) + ")"; });
            connect(setup, &ESTestScreenSetup::Ch1PingingOnChanged, this, [this] { events << "Ch1PingingOnChanged"; });
            connect(setup, &ESTestScreenSetup::Ch2PingingOnChanged, this, [this] { events << "Ch2PingingOnChanged"; });
            connect(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString, this,
                    [this](const QString& text) {
                        // Keeps the second and the last comma-separated part of the text and drops
                        // what lies between. A text with SingleProperty as its second part and
                        // SensorMute=1 as its last becomes "sent SingleProperty SensorMute=1".
                        events << "sent " + text.section(',', 1, 1) + " " + text.section(',', -1);
                    });
        }
    };

private slots:
    void initTestCase();
    void init();
    void vbwfWaterStatusDecides();
    void vbwfWaterStatusV();
    void vbwfStatusMustBeAOrV();
    void vbwxFurtherWaterStatus();
    void mtwf();
    void datIgnoredOnThisUnit();
    void informationAndConfigurationChangeNothing();
    void configurationAndTestSentencesAreFresh();
    void sensorMuteCommand_data();
    void sensorMuteCommand();
    void otherCommandsDoNothing();
};

void TestProprietarySensorSentences::initTestCase()
{
    ESDataClass::instance();
    NmeaData::instance();
    NmeaOutputData::instance();
    ValidatedProperty::validityTimer()->stop();
}

void TestProprietarySensorSentences::init()
{
    StoreValues::invalidateAll(NmeaData::instance());
}

void TestProprietarySensorSentences::vbwfWaterStatusDecides()
{
    NmeaData* data = NmeaData::instance();
    // These older ground speeds show what ground status V does: the sentence's 10.7 and 0.3 are
    // not taken, 3.0 and 0.5 stay valid, and StatusGroundSpeed becomes V. The verdict is still
    // true, because it follows the water status.
    data->LongitudinalGroundSpeed->setValue(3.0);
    data->TransverseGroundSpeed->setValue(0.5);
    HandlerPtlvVbwf handler(nullptr);
    QSignalSpy received(data, &NmeaData::vbwfReceived);
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVVBWF,10.5,0.2,A,10.7,0.3,V,0.1,A,0.2,A*0C"), 0);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toBool(), true);
    QVERIFY(handler.isLastMessageValid());
    const QStringList stored{"LongitudinalWaterSpeed=10.5",    "TransverseWaterSpeed=0.2",
                             "StatusWaterSpeed=A",             "SternTransverseWaterSpeed=0.1",
                             "StatusSternWaterSpeed=A",        "LongitudinalGroundSpeed=3.0",
                             "TransverseGroundSpeed=0.5",      "StatusGroundSpeed=V",
                             "SternTransverseGroundSpeed=0.2", "StatusSternGroundSpeed=A"};
    QCOMPARE(StoreValues::validOnes(data), stored);
}

void TestProprietarySensorSentences::vbwfWaterStatusV()
{
    NmeaData* data = NmeaData::instance();
    // Water speeds are treated differently from ground speeds: with status V these older values
    // lose their validity instead of staying. The ground speed 10.7 has status A and is stored,
    // although the sentence as a whole counts as invalid.
    data->LongitudinalWaterSpeed->setValue(9.0);
    data->TransverseWaterSpeed->setValue(0.1);
    HandlerPtlvVbwf handler(nullptr);
    // The verdict is announced while the old water speeds are still there.
    QStringList seen;
    // The lambda writes to a local list, while its context, the test object, lives on. The
    // disconnect after the feed is therefore needed, or the signal in a later test would reach a
    // list that no longer exists.
    connect(data, &NmeaData::vbwfReceived, this, [&](bool valid) {
        seen << QString("vbwfReceived(%1) with %2").arg(valid).arg(data->LongitudinalWaterSpeed->isValid());
    });
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVVBWF,10.5,0.2,V,10.7,0.3,A,0.1,A,0.2,A*0C"), 0);
    disconnect(data, &NmeaData::vbwfReceived, this, nullptr);
    QCOMPARE(seen, QStringList{"vbwfReceived(0) with 1"});
    QVERIFY(!handler.isLastMessageValid());
    QVERIFY(!data->LongitudinalWaterSpeed->isValid());
    QVERIFY(!data->TransverseWaterSpeed->isValid());
    QCOMPARE(data->StatusWaterSpeed->value(), QStringLiteral("V"));
    QCOMPARE(data->LongitudinalGroundSpeed->value(), 10.7);
}

void TestProprietarySensorSentences::vbwfStatusMustBeAOrV()
{
    HandlerPtlvVbwf handler(nullptr);
    QSignalSpy received(NmeaData::instance(), &NmeaData::vbwfReceived);
    // ignoreMessage has to come before the call that prints the text. It is also a check, since
    // the test fails if an expected message does not appear.
    QTest::ignoreMessage(QtDebugMsg, "invalid value StatusWaterSpeed");
    QTest::ignoreMessage(QtDebugMsg, "VBWF  error in NmeaMessage::deserializeParamaters");
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVVBWF,10.5,0.2,X,10.7,0.3,A,0.1,A,0.2,A*02"), 6);
    QCOMPARE(received.size(), 0);
}

void TestProprietarySensorSentences::vbwxFurtherWaterStatus()
{
    NmeaData* data = NmeaData::instance();
    // The sentence ends with a further water speed, 9.9, and its status V. That V alone makes the
    // message invalid and leaves 8.0 in place, while 10.5 with its status A still reaches
    // LongitudinalWaterSpeed.
    data->VBWX_Vp1LongitudinalWaterSpeed->setValue(8.0);
    HandlerPtlvVbwx handler(nullptr);
    QSignalSpy vbwf(data, &NmeaData::vbwfReceived);
    QSignalSpy vbw(data, &NmeaData::vbwReceived);
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVVBWX,10.5,0.2,A,10.7,0.3,A,0.1,A,0.2,A,9.9,V*7D"), 0);
    QVERIFY(!handler.isLastMessageValid());
    QCOMPARE(vbwf.size() + vbw.size(), 0);
    QCOMPARE(data->VBWX_Vp1LongitudinalWaterSpeed->value(), 8.0);
    QCOMPARE(data->VBWX_Vp1StatusWaterSpeed->value(), QStringLiteral("V"));
    QVERIFY(data->VBWX_Vp1StatusWaterSpeed->isValid());
    QCOMPARE(data->LongitudinalWaterSpeed->value(), 10.5);
}

void TestProprietarySensorSentences::mtwf()
{
    NmeaData* data = NmeaData::instance();
    HandlerPtlvMtwf handler(nullptr);
    QSignalSpy received(data, &NmeaData::mtwfReceived);
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVMTWF,12.5,C*4D"), 0);
    // An empty temperature is readable and is announced as true, but it writes nothing: the 12.5
    // from the sentence before stays valid.
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVMTWF,,C*55"), 0);
    QCOMPARE(received, (QList<QList<QVariant>>{{true}, {true}}));
    QCOMPARE(StoreValues::validOnes(data), QStringList{"MTWF_WaterTemperature=12.5"});

    QTest::ignoreMessage(QtDebugMsg, "invalid value Celsius");
    QTest::ignoreMessage(QtDebugMsg, "MTWF  error in NmeaMessage::deserializeParamaters");
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVMTWF,12.5,F*48"), 6);
    QCOMPARE(received.size(), 2);
}

void TestProprietarySensorSentences::datIgnoredOnThisUnit()
{
    HandlerPtlvDat handler(nullptr);
    // Without a receive store the handler still returns 0 for the record, but it emits no
    // validMessageReceived and nothing becomes valid in NmeaData.
    QCOMPARE(handler.getReceiveStore(), nullptr);
    QSignalSpy valid(&handler, &NmeaHandler::validMessageReceived);
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVDAT,1,10.5,5,10.4,6,12.5,0.5,-0.3,0.1*4C"), 0);
    QCOMPARE(valid.size(), 0);
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), QStringList());
}

void TestProprietarySensorSentences::informationAndConfigurationChangeNothing()
{
    ESSetup* setup = ESDataClass::instance()->getSetup();
    HandlerPtlvSnf snf(setup->getSetupSetup()->OptionsSetup(), nullptr);
    HandlerPtlvCfg cfg(setup->getSetupSetup()->OptionsSetup(), nullptr);
    HandlerPtlvTst tst(setup->getDiagnosticsSetup(), nullptr);
    // The handlers are given the options and diagnostics setups, so they could write to them.
    // Comparing the text of the whole setup before and after finds a change in any serialized
    // setting.
    const QString setupBefore = setup->serialize();
    QCOMPARE(SentenceIntake::feed(&snf, "$PTLVSNF,1,123456,01,002,1000,1000,10,100,05*59"), 0);
    QCOMPARE(SentenceIntake::feed(&cfg, "$PTLVCFG,1,0,2,1,05,0015*5F"), 0);
    QCOMPARE(SentenceIntake::feed(&tst, "$PTLVTST,1,2,10.50,00,1000*49"), 0);
    QCOMPARE(setup->serialize(), setupBefore);
    QCOMPARE(StoreValues::validOnes(NmeaData::instance()), QStringList());
}

void TestProprietarySensorSentences::configurationAndTestSentencesAreFresh()
{
    ESSetup* setup = ESDataClass::instance()->getSetup();
    HandlerPtlvCfg cfg(setup->getSetupSetup()->OptionsSetup(), nullptr);
    HandlerPtlvTst tst(setup->getDiagnosticsSetup(), nullptr);
    SentenceIntake::feed(&cfg, "$PTLVCFG,1,0,2,1,05,0015*5F");
    // The configuration just taken in is not sent back: the fields of the output are empty. The
    // TST output comes from a handler that was fed nothing, and has 00 and 1000 in its last two
    // fields.
    QCOMPARE(cfg.getMessages(), QStringList{"$PTLVCFG,,,,,,*5C\r\n"});
    QCOMPARE(tst.getMessages(), QStringList{"$PTLVTST,,,,00,1000*60\r\n"});
}

void TestProprietarySensorSentences::sensorMuteCommand_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("alert");
    QTest::addColumn<int>("mute");
    // The two settings are opposites: command 1 sets the alert to 1 and the mute to 0, command 0
    // does the reverse.
    QTest::newRow("mute off") << "$PTLVSYC,1*4A" << 1 << 0;
    QTest::newRow("mute on") << "$PTLVSYC,0*4B" << 0 << 1;
}

void TestProprietarySensorSentences::sensorMuteCommand()
{
    QFETCH(QString, sentence);
    QFETCH(int, alert);
    QFETCH(int, mute);
    HandlerPtlvSyc handler(nullptr);
    // The order is part of the check: the alert setting is changed and sent before the mute
    // setting, and both channels signal their pinging before the text for the mute goes out.
    const QStringList expected{"UseSensorMutedAlertChanged(" + QString::number(alert) + ")",
                               "sent SingleProperty UseSensorMutedAlert=" + QString::number(alert),
                               "SensorMuteChanged(" + QString::number(mute) + ")",
                               "Ch1PingingOnChanged",
                               "Ch2PingingOnChanged",
                               "sent SingleProperty SensorMute=" + QString::number(mute)};
    // The second pass repeats the command when both settings already have their values and still
    // expects all six events, so a handler that skipped unchanged values would fail here.
    for (int time = 0; time < 2; ++time) {
        MuteRecorder recorder;
        QCOMPARE(SentenceIntake::feed(&handler, sentence), 0);
        QCOMPARE(recorder.events, expected);
        QCOMPARE(testScreenSetup()->getUseSensorMutedAlert(), alert);
        QCOMPARE(testScreenSetup()->getSensorMute(), mute);
    }
}

void TestProprietarySensorSentences::otherCommandsDoNothing()
{
    HandlerPtlvSyc handler(nullptr);
    MuteRecorder recorder;
    // Command 3 and an empty command are readable and return 0 without effect, while 4 is refused
    // as a value and returns 6. One recorder spans the three feeds, so its empty list covers them
    // together.
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVSYC,3*48"), 0);
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVSYC,*7B"), 0);
    QTest::ignoreMessage(QtDebugMsg, "invalid value CommandId");
    QTest::ignoreMessage(QtDebugMsg, "SYC  error in NmeaMessage::deserializeParamaters");
    QCOMPARE(SentenceIntake::feed(&handler, "$PTLVSYC,4*4F"), 6);
    QCOMPARE(recorder.events, QStringList());
}

QTEST_GUILESS_MAIN(TestProprietarySensorSentences)
#include "tst_proprietarysensorsentences.moc"
