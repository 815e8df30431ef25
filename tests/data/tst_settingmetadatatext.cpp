/*
 * Pins down how a metadata text of blank-separated key=value tokens is cut and searched. There are
 * two ways to read one: static functions that take a text or a single token, and an object that
 * cuts the whole text once and is then asked by token index. The static functions are held against
 * expected values written by hand, and key matching also against QString::contains. The object is
 * then held against the static functions, so a change to one way must be made to the other.
 */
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
    void keysAreFoundAsQStringFindsThem_data();
    void keysAreFoundAsQStringFindsThem();
    void oneCutReadsAsTheSplitText_data();
    void oneCutReadsAsTheSplitText();
    void findValueTakesTheFirstToken();
    void tokenKeyIsTheTextBeforeTheFirstEquals();
    void classInfoTextByName();
};

namespace {

// Carries one class info entry for classInfoText to find. Q_OBJECT gives it a staticMetaObject of
// its own, and because the class lives in a .cpp file, the .moc include at the end is needed.
class Described : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Range", "type=enum enumListFeet=15;30")
};

} // namespace

void TestSettingMetadataText::tokensKeepEmptyOnes()
{
    // Two blanks in a row leave an empty token between them. Keeping it means that joining the
    // tokens with single blanks gives the original text back.
    QCOMPARE(SettingMetadataText::tokens("type=enum  name=A"), (QStringList{"type=enum", "", "name=A"}));
    // Underscores and brackets come through unchanged: cutting does not turn an underscore into a
    // blank.
    QCOMPARE(SettingMetadataText::tokens("nameToDisplay=Alarm_Shallow_(Keel)"),
             QStringList{"nameToDisplay=Alarm_Shallow_(Keel)"});
}

// The value is what stands between the first and the second equals sign, or up to the end if there
// is no second one.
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
    // Gives the same empty value as "defaultValue=" above. Only tokenHasValue tells the two apart.
    QTest::newRow("no equals") << "showStatus" << "";
}

void TestSettingMetadataText::tokenValueRunsToTheSecondEquals()
{
    QFETCH(QString, token);
    QFETCH(QString, value);
    QCOMPARE(SettingMetadataText::tokenValue(token), value);
}

// The number is the position of the key in descriptorKeys in the test below, and -1 means that no
// key matched.
void TestSettingMetadataText::firstKeyInTheReadersOrderDecides_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("key");
    // The order in which the setting descriptors test their keys.
    QTest::newRow("name") << "name=AlarmShallowID" << 0;
    // "name=" is not found because "name" is followed by "T" here, so the longer key at position 1
    // matches.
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
    // Two keys occur in this token: "alternativeText=" at position 7 of the list and "name=" at 0.
    // The list order decides, not the place in the token, so the answer is 0.
    QTest::newRow("key at the second equals") << "alternativeText=a_name=b" << 0;
    // A key may start and end inside a token: "autoMode=true" is found between the leading x and
    // "ish".
    QTest::newRow("whole flag inside a token") << "xAUTOMODE=trueish" << 8;
    // Case is ignored as Unicode folds it: the long s is an s.
    QTest::newRow("long s") << QString::fromUtf8("longPre\u017F\u017F=1") << 2;
}

void TestSettingMetadataText::firstKeyInTheReadersOrderDecides()
{
    QFETCH(QString, token);
    QFETCH(int, key);
    // The expected numbers in the rows are positions in this list, so inserting or moving a key
    // shifts them.
    const QStringList descriptorKeys{"name=", "nameToDisplay=", "longPress=", "unit=", "validator=",
                                     "measurement=", "changeable=", "alternativeText=", "autoMode=true",
                                     "numberOfDecimals="};
    QCOMPARE(SettingMetadataText::matchingKey(token, descriptorKeys), key);
}

// The rows carry no expected result: the test asks QString::contains for it. They gather the cases
// where a search that starts from the equals sign could differ from a plain text search.
void TestSettingMetadataText::keysAreFoundAsQStringFindsThem_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("key");
    QTest::newRow("same case") << "unit=m" << "unit=";
    QTest::newRow("other case") << "Unit=m" << "UNIT=";
    QTest::newRow("inside") << "xunit=m" << "unit=";
    QTest::newRow("at the second equals") << "defaultValue=a=b" << "a=";
    QTest::newRow("across both equals") << "k=a=b" << "=a=";
    QTest::newRow("equals without its key") << "unit=m" << "name=";
    // The key is longer than the token, so the comparison must stop at the token's end and report
    // no match.
    QTest::newRow("key runs past the token") << "unit=" << "unit=m";
    QTest::newRow("equals too early for the key") << "=unit" << "unit=";
    QTest::newRow("flag") << "autoMode=true" << "autoMode=true";
    QTest::newRow("flag with another value") << "autoMode=truE" << "automode=TRUE";
    QTest::newRow("no equals in the key") << "enumListToDisplay=a" << "LISTTO";
    QTest::newRow("no equals in the token") << "showStatus" << "status=";
    // QString finds an empty key in any text, so matchingKey has to report position 0 here too.
    QTest::newRow("empty key") << "name=A" << "";
    QTest::newRow("empty token") << "" << "name=";
    QTest::newRow("Kelvin sign in the key") << "key=1" << QString::fromUtf8("Key=");
    QTest::newRow("long s in the token") << QString::fromUtf8("ſhown=1") << "SHOWN=";
    QTest::newRow("degree sign in the value") << QString::fromUtf8("unit=°C") << "UNIT=";
}

// The readers find a key where QString finds it, ignoring case.
void TestSettingMetadataText::keysAreFoundAsQStringFindsThem()
{
    QFETCH(QString, token);
    QFETCH(QString, key);
    const bool contained = token.contains(key, Qt::CaseInsensitive);
    // With a single key in the list the answer can only be 0 for found or -1 for not found.
    QCOMPARE(SettingMetadataText::matchingKey(token, {key}) == 0, contained);
    const SettingMetadataText cut(token);
    // No row contains a blank, so there is exactly one token. An empty text counts as one empty
    // token, not as none.
    QCOMPARE(cut.tokenCount(), 1);
    QCOMPARE(cut.matchingKey(0, {key}) == 0, contained);
}

void TestSettingMetadataText::oneCutReadsAsTheSplitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("setting") << "type=value name=Gain nameToDisplay=Gain_(dB) validator=int;0;20 defaultValue=5";
    QTest::newRow("doubled blank") << "type=enum  name=A";
    QTest::newRow("leading and trailing blanks") << " name=A unit=m ";
    // The second "unit" differs in case only. Looking for "unit=" has to give token 1, not token
    // 2.
    QTest::newRow("key twice") << "name=A unit=m UNIT=ft name=B";
    QTest::newRow("no type") << "name=A enumList=a;b";
    QTest::newRow("only the type") << "type=enum";
    QTest::newRow("type not first, flags") << "autoMode=true TYPE=valueFromEnum flag name=A=B";
    QTest::newRow("empty") << "";
    QTest::newRow("degree sign") << QString::fromUtf8("type=value unit=°C name=Temperature");
}

// A text cut once gives every reader what splitting it again would: the tokens, their values and keys, the
// first token with a key, and the text without one token.
void TestSettingMetadataText::oneCutReadsAsTheSplitText()
{
    QFETCH(QString, text);
    const QStringList keys{"type=", "name=", "unit=", "autoMode=true", "enumList="};
    const QStringList split = SettingMetadataText::tokens(text);
    const SettingMetadataText cut(text);
    QCOMPARE(cut.tokenCount(), split.size());
    for (int i = 0; i < split.size(); ++i) {
        QCOMPARE(cut.token(i).toString(), split.at(i));
        QCOMPARE(cut.tokenHasValue(i), split.at(i).contains('='));
        QCOMPARE(cut.value(i), SettingMetadataText::tokenValue(split.at(i)));
        QCOMPARE(cut.matchingKey(i, keys), SettingMetadataText::matchingKey(split.at(i), keys));
        // The text without a token is the others joined by single blanks, with empty tokens kept.
        // "type=enum  name=A" without token 1 becomes "type=enum name=A", and without token 0 it
        // becomes " name=A" with its leading blank.
        QStringList others = split;
        others.removeAt(i);
        QCOMPARE(cut.withoutToken(i).toString(), others.join(' '));
        QCOMPARE(cut.withoutToken(i).tokenCount(), SettingMetadataText::tokens(others.join(' ')).size());
    }
    // The whole text comes back unchanged, doubled and outer blanks included.
    QCOMPARE(cut.toString(), text);
    for (const QString& key : keys) {
        // A plain search as the yardstick: first stops at the first token containing the key, or
        // at split.size() when there is none, which corresponds to -1. In "type=enum" the key
        // "name=" runs to 1, the size, so -1 is expected.
        int first = 0;
        while (first < split.size() && !split.at(first).contains(key, Qt::CaseInsensitive))
            ++first;
        QCOMPARE(cut.indexOfKey(key), first < split.size() ? first : -1);
    }
}

void TestSettingMetadataText::findValueTakesTheFirstToken()
{
    QString value;
    // Both tokens match when case is ignored, and the first one supplies the value.
    QVERIFY(SettingMetadataText::findValue("name=A defaultValue=1 DEFAULTVALUE=2", "defaultValue=", &value));
    QCOMPARE(value, QString("1"));
    QVERIFY(SettingMetadataText::findValue("name=A unit=_", "UNIT=", &value));
    QCOMPARE(value, QString("_"));
    // Without a match the output string is left as it was, so a caller can put a fallback in it
    // before the call.
    value = "unchanged";
    QVERIFY(!SettingMetadataText::findValue("name=A", "unit=", &value));
    QCOMPARE(value, QString("unchanged"));
}

void TestSettingMetadataText::tokenKeyIsTheTextBeforeTheFirstEquals()
{
    // The key keeps its case, as "Type" shows, and a token without an equals sign is a key as a
    // whole.
    QCOMPARE(SettingMetadataText::tokenKey("validator=0;359"), QString("validator"));
    QCOMPARE(SettingMetadataText::tokenKey("defaultValue=a=b"), QString("defaultValue"));
    QCOMPARE(SettingMetadataText::tokenKey("Type=float"), QString("Type"));
    QCOMPARE(SettingMetadataText::tokenKey("flag"), QString("flag"));
}

void TestSettingMetadataText::classInfoTextByName()
{
    QCOMPARE(SettingMetadataText::classInfoText(Described::staticMetaObject, "Range"),
             QString("type=enum enumListFeet=15;30"));
    // A name the class has no entry for gives an empty string, not an error.
    QCOMPARE(SettingMetadataText::classInfoText(Described::staticMetaObject, "Gain"), QString());
}

QTEST_GUILESS_MAIN(TestSettingMetadataText)
#include "tst_settingmetadatatext.moc"
