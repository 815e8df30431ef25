#include <QtTest>

#include "data/SettingMetadataText.h"

class TestSettingMetadataText : public QObject
{
    Q_OBJECT
private slots:
    void tokensKeepEmptyOnes();
    void tokenValueRunsToTheSecondEquals_data();
    void tokenValueRunsToTheSecondEquals();
    void firstKeyInTheReadersOrderDecides_data();
    void firstKeyInTheReadersOrderDecides();
    void findValueTakesTheFirstToken();
    void tokenKeyIsTheTextBeforeTheFirstEquals();
    void classInfoTextByName();
};

namespace {

class Described : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Range", "type=enum enumListFeet=15;30")
};

} // namespace

void TestSettingMetadataText::tokensKeepEmptyOnes()
{
    QCOMPARE(SettingMetadataText::tokens("type=enum  name=A"), (QStringList{"type=enum", "", "name=A"}));
    QCOMPARE(SettingMetadataText::tokens("nameToDisplay=Alarm_Shallow_(Keel)"),
             QStringList{"nameToDisplay=Alarm_Shallow_(Keel)"});
}

void TestSettingMetadataText::tokenValueRunsToTheSecondEquals_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "defaultValue=230" << "230";
    QTest::newRow("second equals ends it") << "defaultValue=a=b" << "a";
    QTest::newRow("underscore kept") << "defaultValue=_" << "_";
    QTest::newRow("validator with its parameters") << "validator=float;120.0;6000.0;;0.0" << "float;120.0;6000.0;;0.0";
    QTest::newRow("unit with degree sign") << "unit=°C" << "°C";
    QTest::newRow("empty value") << "defaultValue=" << "";
    QTest::newRow("no equals") << "showStatus" << "";
}

void TestSettingMetadataText::tokenValueRunsToTheSecondEquals()
{
    QFETCH(QString, token);
    QFETCH(QString, value);
    QCOMPARE(SettingMetadataText::tokenValue(token), value);
}

void TestSettingMetadataText::firstKeyInTheReadersOrderDecides_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("key");
    // The order in which the setting descriptors test their keys.
    QTest::newRow("name") << "name=AlarmShallowID" << 0;
    QTest::newRow("nameToDisplay is not name") << "nameToDisplay=Alarm_Shallow_ID" << 1;
    QTest::newRow("any case") << "NAMETODISPLAY=x" << 1;
    QTest::newRow("option texts are no key of the base") << "enumListToDisplay=A;B" << -1;
    QTest::newRow("unit") << "unit=m" << 3;
    QTest::newRow("whole flag") << "autoMode=true" << 8;
    QTest::newRow("flag with another value") << "autoMode=false" << -1;
    QTest::newRow("numberOfDecimals") << "numberOfDecimals=2" << 9;
    QTest::newRow("key of another reader") << "showStatus=true" << -1;
    QTest::newRow("empty token") << "" << -1;
    QTest::newRow("key longer than the token") << "unit" << -1;
    QTest::newRow("key at the end") << "xx_UNIT=" << 3;
    // Case is ignored as Unicode folds it: the long s is an s.
    QTest::newRow("long s") << QString::fromUtf8("longPre\u017F\u017F=1") << 2;
}

void TestSettingMetadataText::firstKeyInTheReadersOrderDecides()
{
    QFETCH(QString, token);
    QFETCH(int, key);
    const QStringList descriptorKeys{"name=", "nameToDisplay=", "longPress=", "unit=", "validator=",
                                     "measurement=", "changeable=", "alternativeText=", "autoMode=true",
                                     "numberOfDecimals="};
    QCOMPARE(SettingMetadataText::matchingKey(token, descriptorKeys), key);
}

void TestSettingMetadataText::findValueTakesTheFirstToken()
{
    QString value;
    QVERIFY(SettingMetadataText::findValue("name=A defaultValue=1 DEFAULTVALUE=2", "defaultValue=", &value));
    QCOMPARE(value, QString("1"));
    QVERIFY(SettingMetadataText::findValue("name=A unit=_", "UNIT=", &value));
    QCOMPARE(value, QString("_"));
    value = "unchanged";
    QVERIFY(!SettingMetadataText::findValue("name=A", "unit=", &value));
    QCOMPARE(value, QString("unchanged"));
}

void TestSettingMetadataText::tokenKeyIsTheTextBeforeTheFirstEquals()
{
    QCOMPARE(SettingMetadataText::tokenKey("validator=0;359"), QString("validator"));
    QCOMPARE(SettingMetadataText::tokenKey("defaultValue=a=b"), QString("defaultValue"));
    QCOMPARE(SettingMetadataText::tokenKey("Type=float"), QString("Type"));
    QCOMPARE(SettingMetadataText::tokenKey("flag"), QString("flag"));
}

void TestSettingMetadataText::classInfoTextByName()
{
    QCOMPARE(SettingMetadataText::classInfoText(Described::staticMetaObject, "Range"),
             QString("type=enum enumListFeet=15;30"));
    QCOMPARE(SettingMetadataText::classInfoText(Described::staticMetaObject, "Gain"), QString());
}

QTEST_GUILESS_MAIN(TestSettingMetadataText)
#include "tst_settingmetadatatext.moc"
