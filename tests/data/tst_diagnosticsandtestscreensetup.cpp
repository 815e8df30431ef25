// Defaults and the setters with rules of their own in the diagnostics, test-screen and scope settings.

#include <QDateTime>
#include <QMetaClassInfo>
#include <QRegExp>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "data/ESDiagnosticsSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/EchoScopeSetup.h"

namespace {

// Finds the class info stored under the property's own name. If there is none, the index is -1,
// the value is null and the result is an empty string.
QString metadataOf(const QObject& object, const char* property)
{
    const QMetaObject* meta = object.metaObject();
    return QString::fromUtf8(meta->classInfo(meta->indexOfClassInfo(property)).value());
}

// The pattern of a "validator=regex;<pattern>" word.
QString regexOf(const QString& metadata)
{
    // Words are separated by single spaces, so a pattern is returned whole only if it contains no
    // space itself.
    for (const QString& word : metadata.split(QLatin1Char(' '))) {
        // The first word with this prefix wins and the prefix is cut off: "validator=regex;abc"
        // gives "abc".
        if (word.startsWith(QLatin1String("validator=regex;")))
            return word.mid(int(qstrlen("validator=regex;")));
    }
    return QString();
}

} // namespace

// Each test function builds its own setup objects without a parent, so no state passes from one
// function or row to the next.
class TestDiagnosticsAndTestScreenSetup : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAfterMetadataWalk_data();
    void defaultsAfterMetadataWalk();
    void dateTextsFollowTheirValidator_data();
    void dateTextsFollowTheirValidator();
    void noiseSelfTestAnnouncesOnlyChanges();
    void sensorMuteReannouncesBothPingingStates();
    void pingingOnCarriesStateBeforeStandby_data();
    void pingingOnCarriesStateBeforeStandby();
};

void TestDiagnosticsAndTestScreenSetup::defaultsAfterMetadataWalk_data()
{
    // Selects the setup class that the test builds; "scope" is the value that reaches its final
    // else branch.
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // Choices are held as numbers: here 3 goes with the row's From_File, and in the next row 1
    // goes with No.
    QTest::newRow("SimulateDepth From_File") << "diagnostics" << "SimulateDepth" << QVariant(3);
    QTest::newRow("UseSelfTestResults No") << "diagnostics" << "UseSelfTestResults" << QVariant(1);
    QTest::newRow("window width") << "diagnostics" << "BottomDetectionWindowWidth" << QVariant(1.1);
    QTest::newRow("lost bottom limit") << "diagnostics" << "BottomDetectionLostBottomLimit" << QVariant(14);
    QTest::newRow("non-zero windows") << "diagnostics" << "BottomDetectionMinNumberOfNonZeroWindows" << QVariant(6);
    QTest::newRow("starting index") << "diagnostics" << "BottomDetectionMaxStartingIndexAtLowRange" << QVariant(2000);
    // After the walk a property whose metadata gives no default is expected to read zero.
    QTest::newRow("depth without default") << "diagnostics" << "Depth" << QVariant(0.0);
    QTest::newRow("BitShift") << "test screen" << "BitShift" << QVariant(7);
    QTest::newRow("PingDelay") << "test screen" << "PingDelay" << QVariant(1000);
    // The expected -1 lies outside the range the row name refers to, so applying defaults must not
    // clamp or reject it.
    QTest::newRow("hours since reset below validator") << "test screen" << "HoursSinceCounterReset" << QVariant(-1.0);
    QTest::newRow("hours since reboot below validator") << "test screen" << "HoursSinceTransceiverReboot" << QVariant(-1.0);
    QTest::newRow("counter reset time") << "test screen" << "CounterResetDateTime" << QVariant("01-01-2015-00-00");
    QTest::newRow("reboot time") << "test screen" << "TransceiverRebootDateTime" << QVariant("01-01-2015-00-00");
    QTest::newRow("SensorMute off") << "test screen" << "SensorMute" << QVariant(1);
    QTest::newRow("SignalMaxGood") << "scope" << "SignalMaxGood" << QVariant(30.0);
    QTest::newRow("SignalMaxDecent") << "scope" << "SignalMaxDecent" << QVariant(10.0);
    // The noise limits run the other way from the signal limits: good is 10 and decent 15, while
    // for the signal good is 30 and decent 10, since less noise is better.
    QTest::newRow("NoiseLevelGood") << "scope" << "NoiseLevelGood" << QVariant(10.0);
    QTest::newRow("NoiseLevelDecent") << "scope" << "NoiseLevelDecent" << QVariant(15.0);
    QTest::newRow("SnrGoodDiff") << "scope" << "SnrGoodDiff" << QVariant(6.0);
    QTest::newRow("SnrDecentDiff") << "scope" << "SnrDecentDiff" << QVariant(3.0);
}

void TestDiagnosticsAndTestScreenSetup::defaultsAfterMetadataWalk()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // Held through the common base class, because the walk and the lookup by property name work
    // the same for all three setups. The objects have no parent, so this pointer is their only
    // owner.
    std::unique_ptr<SerializableClass> setup;
    if (object == QLatin1String("diagnostics"))
        setup.reset(new ESDiagnosticsSetup(nullptr, QStringLiteral("DiagnosticsSetup")));
    else if (object == QLatin1String("test screen"))
        setup.reset(new ESTestScreenSetup(nullptr, QStringLiteral("TestScreenSetup")));
    else
        setup.reset(new EchoScopeSetup(nullptr, QStringLiteral("ScopeSetup")));
    setup->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    QCOMPARE(setup->property(property.toLatin1().constData()), expected);
}

void TestDiagnosticsAndTestScreenSetup::dateTextsFollowTheirValidator_data()
{
    QTest::addColumn<QString>("property");
    QTest::newRow("counter reset") << "CounterResetDateTime";
    QTest::newRow("transceiver reboot") << "TransceiverRebootDateTime";
}

// The metadata keeps the pattern's backslashes, its default and the setup's date format pass the pattern,
// and impossible dates do not.
void TestDiagnosticsAndTestScreenSetup::dateTextsFollowTheirValidator()
{
    QFETCH(QString, property);
    ESTestScreenSetup setup(nullptr, QStringLiteral("TestScreenSetup"));
    const QString pattern = regexOf(metadataOf(setup, property.toLatin1().constData()));
    // The raw string literal keeps each backslash as written, so a backslash lost to escaping in
    // the metadata makes this comparison fail.
    QCOMPARE(pattern,
             QStringLiteral(R"(\b((((([0-1]?\d)|(2[0-8]))-((0?\d)|(1[0-2])))|(29\-((0?[1,3-9])|(1[0-2])))|(30-((0?[1,3-9])|(1[0-2])))|(31-((0?[13578])|(1[0-2]))))-((19\d{2})|([2-9]\d{3}))|(29\-0?2-(((([2468][048])|([3579][26]))00)|(((19)|([2-9]\d))(([2468]0)|([02468][48])|([13579][26]))))))[\-](([01]?\d)|(2[0-3]))(-[0-5]?\d){1}\b)"));
    const QRegExp validator(pattern);
    // An invalid QRegExp matches nothing, and the negative checks below would then pass for the
    // wrong reason.
    QVERIFY(validator.isValid());

    QCOMPARE(setup.getDateTimeFormat(), QStringLiteral("dd-MM-yyyy-hh-mm"));
    // Applies the metadata defaults, so the next check shows that the default text satisfies the
    // validator of its own property.
    setup.setDefaultValuesFromClassInfo({});
    QVERIFY(validator.exactMatch(setup.property(property.toLatin1().constData()).toString()));
    // A leap day at the last minute of the day tests the February branch and the upper limits of
    // hour and minute together. UTC keeps the local time zone out of the result.
    const QDateTime leapDay(QDate(2016, 2, 29), QTime(23, 59), Qt::UTC);
    QCOMPARE(leapDay.toString(setup.getDateTimeFormat()), QStringLiteral("29-02-2016-23-59"));
    QVERIFY(validator.exactMatch(leapDay.toString(setup.getDateTimeFormat())));
    // The February 29 branch accepts only leap years: 16 fits [13579][26], while 15 fits none of
    // the three year endings.
    QVERIFY(!validator.exactMatch(QStringLiteral("29-02-2015-10-00")));
    // The next three texts each break one field: day 32, month 13 and hour 24.
    QVERIFY(!validator.exactMatch(QStringLiteral("32-01-2015-00-00")));
    QVERIFY(!validator.exactMatch(QStringLiteral("01-13-2015-00-00")));
    QVERIFY(!validator.exactMatch(QStringLiteral("01-01-2015-24-00")));
}

void TestDiagnosticsAndTestScreenSetup::noiseSelfTestAnnouncesOnlyChanges()
{
    ESDiagnosticsSetup setup(nullptr, QStringLiteral("DiagnosticsSetup"));
    QSignalSpy spy(&setup, &ESDiagnosticsSetup::NoiseSelfTestChanged);
    // The new setup already holds 0, so this write changes nothing and must stay silent.
    setup.setNoiseSelfTest(0);
    QCOMPARE(spy.count(), 0);
    setup.setNoiseSelfTest(1);
    setup.setNoiseSelfTest(1);
    // The write by property name must follow the same rule as the setter, so three writes of 1
    // give one signal in total.
    QVERIFY(setup.setProperty("NoiseSelfTest", 1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    setup.setNoiseSelfTest(0);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 0);
    QCOMPARE(setup.getNoiseSelfTest(), 0);
}

// A write to SensorMute is followed by the current pinging state of both channels, even when
// neither the mute value nor the pinging states have changed.
void TestDiagnosticsAndTestScreenSetup::sensorMuteReannouncesBothPingingStates()
{
    ESTestScreenSetup setup(nullptr, QStringLiteral("TestScreenSetup"));
    // Set before the connections are made, so the list holds only what the SensorMute writes
    // cause. The two different values show that each channel reports its own state.
    setup.setCh1PingingOn(1);
    setup.setCh2PingingOn(0);
    QStringList order;
    connect(&setup, &ESTestScreenSetup::SensorMuteChanged, [&order](int v) { order << QStringLiteral("SensorMute %1").arg(v); });
    connect(&setup, &ESTestScreenSetup::Ch1PingingOnChanged, [&order](int v) { order << QStringLiteral("Ch1PingingOn %1").arg(v); });
    connect(&setup, &ESTestScreenSetup::Ch2PingingOnChanged, [&order](int v) { order << QStringLiteral("Ch2PingingOn %1").arg(v); });
    // Announcing the pinging states again must not announce the states before standby.
    QSignalSpy ch1BeforeStandby(&setup, &ESTestScreenSetup::Ch1PingingOnBeforeStandbyChanged);
    QSignalSpy ch2BeforeStandby(&setup, &ESTestScreenSetup::Ch2PingingOnBeforeStandbyChanged);

    setup.setSensorMute(0);
    QVERIFY(setup.setProperty("SensorMute", 0));
    // The second write repeats the value 0 and still gives all three signals, with SensorMute
    // first and the channels after it.
    QCOMPARE(order, QStringList({ "SensorMute 0", "Ch1PingingOn 1", "Ch2PingingOn 0",
                                  "SensorMute 0", "Ch1PingingOn 1", "Ch2PingingOn 0" }));
    QCOMPARE(setup.getSensorMute(), 0);
    QCOMPARE(setup.getCh1PingingOn(), 1);
    QCOMPARE(setup.getCh2PingingOn(), 0);
    QCOMPARE(ch1BeforeStandby.count(), 0);
    QCOMPARE(ch2BeforeStandby.count(), 0);
}

void TestDiagnosticsAndTestScreenSetup::pingingOnCarriesStateBeforeStandby_data()
{
    // The property names are data, so the same steps run for both channels with the roles swapped.
    QTest::addColumn<QByteArray>("pingingOn");
    QTest::addColumn<QByteArray>("beforeStandby");
    QTest::addColumn<QByteArray>("otherChannel");
    QTest::newRow("channel 1") << QByteArray("Ch1PingingOn") << QByteArray("Ch1PingingOnBeforeStandby")
                               << QByteArray("Ch2PingingOnBeforeStandby");
    QTest::newRow("channel 2") << QByteArray("Ch2PingingOn") << QByteArray("Ch2PingingOnBeforeStandby")
                               << QByteArray("Ch1PingingOnBeforeStandby");
}

void TestDiagnosticsAndTestScreenSetup::pingingOnCarriesStateBeforeStandby()
{
    QFETCH(QByteArray, pingingOn);
    QFETCH(QByteArray, beforeStandby);
    QFETCH(QByteArray, otherChannel);
    ESTestScreenSetup setup(nullptr, QStringLiteral("TestScreenSetup"));
    const QMetaObject* meta = setup.metaObject();
    // The notify signal is looked up from the property name, so the spy follows whichever channel
    // the row selects.
    QSignalSpy pingingSpy(&setup, meta->property(meta->indexOfProperty(pingingOn)).notifySignal());
    QSignalSpy beforeSpy(&setup, meta->property(meta->indexOfProperty(beforeStandby)).notifySignal());

    QVERIFY(setup.setProperty(pingingOn, 1));
    // Turning pinging on copies the 1 into the same channel's state before standby and leaves the
    // other channel at 0.
    QCOMPARE(setup.property(beforeStandby).toInt(), 1);
    QCOMPARE(setup.property(otherChannel).toInt(), 0);
    QCOMPARE(pingingSpy.count(), 1);
    QCOMPARE(pingingSpy.first().first().toInt(), 1);
    // The copied value arrives without its own change signal, so a listener to that signal does
    // not learn of it this way.
    QCOMPARE(beforeSpy.count(), 0);

    // The state before standby alone leaves pinging as it is.
    QVERIFY(setup.setProperty(beforeStandby, 0));
    // The link works in one direction only: pinging stays 1 after the state before standby is
    // written to 0, and just the written property is signalled.
    QCOMPARE(setup.property(pingingOn).toInt(), 1);
    QCOMPARE(beforeSpy.count(), 1);
    QCOMPARE(pingingSpy.count(), 1);
}

QTEST_GUILESS_MAIN(TestDiagnosticsAndTestScreenSetup)
#include "tst_diagnosticsandtestscreensetup.moc"
