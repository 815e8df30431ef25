/*
 * Checks how a version text is split and how compiler date and time texts become a sortable stamp.
 * The parser cuts at the first underscore and keeps up to four dotted fields as the version and up
 * to three for compatibility; a text without an underscore is kept whole for both. The stamp
 * functions are tried with given texts and then with this program's own build time.
 */
#include <QtTest>

#include "core/BuildTime.h"
#include "core/SoftwareVersionParser.h"

class TestSoftwareVersionParser : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseReplacesEveryField();
    void buildStamp_data();
    void buildStamp();
    void buildStampOfThisProgram();
};

void TestSoftwareVersionParser::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("compatibility");
    QTest::newRow("four fields") << "PX-R340_1.0.7.0" << "1.0.7.0" << "1.0.7";
    QTest::newRow("five fields cut to four") << "PX-R340_1.0.7.0.12" << "1.0.7.0" << "1.0.7";
    QTest::newRow("three fields") << "PX-R340_1.0.7" << "1.0.7" << "1.0.7";
    QTest::newRow("bare version kept whole") << "1.0.7.0" << "1.0.7.0" << "1.0.7.0";
    // The default has an underscore too, so it is split like any other text and leaves "DEFINED".
    QTest::newRow("settings default") << "NOT_DEFINED" << "DEFINED" << "DEFINED";
    // The rest is split at dots only, so "CD_2" counts as the first field and the compatibility
    // version is "CD_2.1.0".
    QTest::newRow("split at the first underscore") << "AB_CD_2.1.0.4" << "CD_2.1.0.4" << "CD_2.1.0";
    QTest::newRow("nothing after the underscore") << "AB_" << "" << "";
}

void TestSoftwareVersionParser::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, version);
    QFETCH(QString, compatibility);
    const SoftwareVersionParser parser(text);
    QCOMPARE(parser.getFullVersion(), text);
    QCOMPARE(parser.getVersion(), version);
    QCOMPARE(parser.getCompatibilityVersion(), compatibility);
}

void TestSoftwareVersionParser::parseReplacesEveryField()
{
    SoftwareVersionParser parser("PX-R340_1.0.7.0");
    // The new text has fewer fields than the old one; anything left over from the first parse
    // would show as "1.0.7".
    parser.parse("2.0");
    QCOMPARE(parser.getFullVersion(), QString("2.0"));
    QCOMPARE(parser.getVersion(), QString("2.0"));
    QCOMPARE(parser.getCompatibilityVersion(), QString("2.0"));
}

void TestSoftwareVersionParser::buildStamp_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("dateTimeText");
    QTest::addColumn<QString>("dateText");
    // The date has the form of the compiler's __DATE__, which pads a one-digit day with a space.
    // The result is year, month, day, hour, minute and second in two digits each: 20 12 09 18 59
    // 49.
    QTest::newRow("one-digit day padded") << "Dec  9 2020" << "18:59:49" << "201209185949" << "201209";
    QTest::newRow("two-digit day") << "Jan 31 2021" << "00:00:01" << "210131000001" << "210131";
    QTest::newRow("month not English") << "Dez  9 2020" << "18:59:49" << "" << "";
    // A bad time empties the combined stamp only; the date alone still gives 201209.
    QTest::newRow("time not a time") << "Dec  9 2020" << "25:61:00" << "" << "201209";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TestSoftwareVersionParser::buildStamp()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, dateTimeText);
    QFETCH(QString, dateText);
    QCOMPARE(buildDateTimeString(date, time), dateTimeText);
    QCOMPARE(buildDateString(date), dateText);
}

void TestSoftwareVersionParser::buildStampOfThisProgram()
{
    // Text that can't be parsed gives an empty stamp, so twelve digits also show that the
    // compiler's own texts were understood.
    QVERIFY(QRegularExpression("^\\d{12}$").match(buildDateTimeString()).hasMatch());
    QCOMPARE(buildDateString(), buildDateTimeString().left(6));
}

QTEST_GUILESS_MAIN(TestSoftwareVersionParser)
#include "tst_softwareversionparser.moc"
