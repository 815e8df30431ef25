/*
 * Checks the conversions between the alert enumerations' values and their names in both
 * directions, and that Qt's type registry finds the enumerations by name. One test body serves
 * four enumerations: the data functions put the conversion functions into the table as integers,
 * and the test functions cast them back to FromString or ToString before calling them. A value
 * without a name and a name without a value are covered as well as the regular pairs.
 */
#include <QtTest>

#include "data/AlertEnumerations.h"

using FromString = int (*)(const QString&);
using ToString = QString (*)(int);

class TestAlertNames : public QObject
{
    Q_OBJECT
private slots:
    void namesGiveValues_data();
    void namesGiveValues();
    void everyValueSurvivesTheRoundTrip_data();
    void everyValueSurvivesTheRoundTrip();
    void typesAreKnownByName_data();
    void typesAreKnownByName();
};

void TestAlertNames::namesGiveValues_data()
{
    QTest::addColumn<quintptr>("lookup");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    // A test table column needs a type known to QMetaType, which a plain function pointer is not,
    // so the address travels as quintptr. The cast drops the signature: the compiler no longer
    // notices when a function stops matching FromString.
    const auto state = quintptr(&alertStateFromString);
    const auto priority = quintptr(&alertPriorityFromString);
    const auto category = quintptr(&alertCategoryFromString);
    const auto escalation = quintptr(&alertEscalationFromString);
    QTest::newRow("priority Alarm") << priority << "Alarm" << 0;
    QTest::newRow("priority EmergencyAlarm") << priority << "EmergencyAlarm" << 3;
    // Names match exactly, in case and blanks. A miss gives the number of names, one past the last
    // value: priorities run from 0 to 3, so "alarm" gives 4, not the 0 of "Alarm".
    QTest::newRow("priority in other case") << priority << "alarm" << 4;
    QTest::newRow("priority with blank before") << priority << " Alarm" << 4;
    QTest::newRow("priority with blank after") << priority << "Alert " << 4;
    QTest::newRow("alarm priority with blank after") << priority << "Alarm " << 4;
    QTest::newRow("category CatC") << category << "CatC" << 2;
    QTest::newRow("category empty") << category << "" << 3;
    QTest::newRow("state Normal") << state << "Normal" << 5;
    QTest::newRow("state in other case") << state << "normal" << 6;
    QTest::newRow("escalation WarningToAlarm") << escalation << "WarningToAlarm" << 2;
    QTest::newRow("escalation short form") << escalation << "W-A" << 4;
}

void TestAlertNames::namesGiveValues()
{
    QFETCH(quintptr, lookup);
    QFETCH(QString, name);
    QFETCH(int, value);
    QCOMPARE(reinterpret_cast<FromString>(lookup)(name), value);
}

void TestAlertNames::everyValueSurvivesTheRoundTrip_data()
{
    QTest::addColumn<quintptr>("toName");
    QTest::addColumn<quintptr>("fromName");
    QTest::addColumn<QStringList>("names");
    // The position in each list is the expected value, so "Normal" at index 5 must be 5. A new
    // enumerator needs its name here at the matching place.
    QTest::newRow("state") << quintptr(&alertStateToString) << quintptr(&alertStateFromString)
                           << QStringList{"ActiveUnacknowledged", "ActiveSilenced", "ActiveAcknowledged",
                                          "ActiveResponsibilityTransferred", "RectifiedUnacknowledged", "Normal"};
    QTest::newRow("priority") << quintptr(&alertPriorityToString) << quintptr(&alertPriorityFromString)
                              << QStringList{"Alarm", "Alert", "Caution", "EmergencyAlarm"};
    QTest::newRow("category") << quintptr(&alertCategoryToString) << quintptr(&alertCategoryFromString)
                              << QStringList{"CatA", "CatB", "CatC"};
    QTest::newRow("escalation") << quintptr(&alertEscalationToString) << quintptr(&alertEscalationFromString)
                                << QStringList{"None", "WarningToWarning", "WarningToAlarm", "AlarmToAlarm"};
}

void TestAlertNames::everyValueSurvivesTheRoundTrip()
{
    QFETCH(quintptr, toName);
    QFETCH(quintptr, fromName);
    QFETCH(QStringList, names);
    const auto toText = reinterpret_cast<ToString>(toName);
    const auto fromText = reinterpret_cast<FromString>(fromName);
    for (int value = 0; value < names.size(); ++value) {
        QCOMPARE(toText(value), names.at(value));
        QCOMPARE(fromText(toText(value)), value);
    }
    // Both ends outside the range give an empty text. For priorities the upper end is 4, the value
    // an unknown name is turned into, so that result has no name either.
    QCOMPARE(toText(names.size()), QString());
    QCOMPARE(toText(-1), QString());
}

void TestAlertNames::typesAreKnownByName_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const char* name : {"AlertState", "AlertPriority", "AlertCategory", "AlertEscalation"})
        QTest::newRow(name) << QByteArray(name);
}

// Queued connections and recorded signals find an argument type by its name alone, before any code of
// this process asked for the type.
void TestAlertNames::typesAreKnownByName()
{
    QFETCH(QByteArray, name);
    // Registering the types in this test would make the lookup succeed by itself and hide a
    // missing registration.
    const int type = QMetaType::type(name.constData());
    QVERIFY(type != QMetaType::UnknownType);
    // An alias resolves to the id of another type, whose own name comes back here, so this
    // comparison also rejects a name that is merely an alias.
    QCOMPARE(QByteArray(QMetaType::typeName(type)), name);
}

QTEST_GUILESS_MAIN(TestAlertNames)
#include "tst_alertnames.moc"
