/*
 * Checks how stored range, gain and percentage values become display texts, and which received
 * values are named as faults. init() makes a new options setup in metres and cleanup() deletes it
 * around each data row, so a depth unit set by one row cannot reach the next. parser() builds a
 * parser on that setup and the program's range lists; a test sets the unit, calls a parse function
 * and compares the text. Errors take three forms: an empty text with a debug message, a thrown
 * text, or a fault text from parseFault(). oneSharedParser() instead goes through the data root's
 * options setup.
 */
#include <QtTest>

#include <memory>

#include "DataClassChecks.h"
#include "data/ESOptionsSetup.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/MarkParser.h"
#include "data/RangeValueFromEnumCalculator.h"

using DataClassChecks::ThrownText;

namespace {

// Calls the parser and returns the text it throws, or "no throw".
template <typename Call>
QString thrownText(Call call)
{
    // Only a thrown const char* is caught; an exception of another type leaves the helper. The
    // fallback text differs from the error texts expected below, so a missing throw fails the
    // comparison.
    try {
        call();
    } catch (const char* text) {
        return QString::fromUtf8(text);
    }
    return QStringLiteral("no throw");
}

} // namespace

class TestMarkParser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there.
    void rangeInTheOptionsDepthUnit_data();
    void rangeInTheOptionsDepthUnit();
    void metresWithoutOptionsSetup();
    void rangeIndexOutsideTheLists_data();
    void rangeIndexOutsideTheLists();
    void unhandledDepthUnitThrows();
    void gainStepsNumberedFromOne_data();
    void gainStepsNumberedFromOne();
    void gainThatIsNoStepThrows();
    void propertyDisplayTexts_data();
    void propertyDisplayTexts();
    void unknownPropertyThrows();
    void faultsOfReceivedValues_data();
    void faultsOfReceivedValues();
    void oneSharedParser();

private:
    // A parser of the test's options setup and the program's range lists.
    MarkParser parser() const { return MarkParser(options.get(), *RangeValueFromEnumCalculator::instance()); }

    // Owned by the fixture; parsers get only the raw pointer, so resetting it in a test shows how
    // a parser deals with a deleted setup.
    std::unique_ptr<ESOptionsSetup> options;
};

void TestMarkParser::init()
{
    options = std::make_unique<ESOptionsSetup>(nullptr, "OptionsSetup");
    options->setScalesDepth(0);
}

void TestMarkParser::cleanup()
{
    options.reset();
}

void TestMarkParser::rangeInTheOptionsDepthUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // The value is a zero-based index into the list of the unit, not a distance: index 3 is 50m in
    // metres but 150ft in feet.
    QTest::newRow("metres first") << 0 << "0" << "5m";
    QTest::newRow("metres 3") << 0 << "3" << "50m";
    QTest::newRow("metres last") << 0 << "27" << "6000m";
    QTest::newRow("feet 3") << 1 << "3" << "150ft";
    QTest::newRow("feet 23") << 1 << "23" << "6500ft";
    QTest::newRow("feet last") << 1 << "27" << "19500ft";
    QTest::newRow("fathoms first") << 2 << "0" << "2fm";
    QTest::newRow("fathoms 6") << 2 << "6" << "100fm";
    QTest::newRow("fathoms last") << 2 << "27" << "3250fm";
    // Text that is no number falls back to index 0, which in feet reads 15ft.
    QTest::newRow("no number is the first range") << 1 << "deep" << "15ft";
    QTest::newRow("empty is the first range") << 0 << "" << "5m";
}

void TestMarkParser::rangeInTheOptionsDepthUnit()
{
    QFETCH(int, unit);
    QFETCH(QString, value);
    QFETCH(QString, text);
    options->setScalesDepth(unit);
    QCOMPARE(parser().parseRangeValue(value), text);
}

// Also when the options setup handed over has been deleted since.
void TestMarkParser::metresWithoutOptionsSetup()
{
    // The local variable hides the member function of the same name, even in its own initializer,
    // so this-> is needed.
    const MarkParser parser = this->parser();
    // The unit is changed after the parser was made, so 150ft shows that it is read at each call
    // and not copied at construction.
    options->setScalesDepth(1);
    QCOMPARE(parser.parseRangeValue("3"), QString("150ft"));
    // The unit was feet until now; 50m for the same index shows the fall back to metres once the
    // setup is gone.
    options.reset();
    QCOMPARE(parser.parseRangeValue("3"), QString("50m"));
    const MarkParser withoutOptions(nullptr, *RangeValueFromEnumCalculator::instance());
    QCOMPARE(withoutOptions.parseRangeValue("27"), QString("6000m"));
}

void TestMarkParser::rangeIndexOutsideTheLists_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("value");
    QTest::newRow("28 metres") << 0 << "28";
    QTest::newRow("99 feet") << 1 << "99";
    QTest::newRow("-1 fathoms") << 2 << "-1";
}

void TestMarkParser::rangeIndexOutsideTheLists()
{
    QFETCH(int, unit);
    QFETCH(QString, value);
    options->setScalesDepth(unit);
    // The message has to be announced before the call. Qt Test fails the row if it does not
    // arrive, so the debug output is checked as well as the result.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Range index %1 outside the range list of depth unit %2 (MarkParser::parseRangeValue)!")
                                                    .arg(value)
                                                    .arg(unit)));
    // QString compares a null and an empty text as equal, so this accepts either.
    QCOMPARE(parser().parseRangeValue(value), QString());
}

void TestMarkParser::unhandledDepthUnitThrows()
{
    const MarkParser parser = this->parser();
    // Units 0 to 2 have range lists, so 3 is the first unhandled one; index 3 itself is valid and
    // cannot cause the error.
    options->setScalesDepth(3);
    QVERIFY_EXCEPTION_THROWN(parser.parseRangeValue("3"), ThrownText);
    QCOMPARE(thrownText([&] { parser.parseRangeValue("3"); }),
             QString("Depth unit not handled in MarkParser::parseRangeValue()!"));
    // parseProperty() passes on the error of parseRangeValue() unchanged, still under that
    // function's name.
    QCOMPARE(thrownText([&] { parser.parseProperty("Range", "3", ""); }),
             QString("Depth unit not handled in MarkParser::parseRangeValue()!"));
}

void TestMarkParser::gainStepsNumberedFromOne_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << "0" << "1";
    QTest::newRow("last") << "11" << "12";
    QTest::newRow("middle") << "5" << "6";
}

void TestMarkParser::gainStepsNumberedFromOne()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(parser().parseGainValue(value), text);
}

// A gain that is no number or outside the steps 0 to 11.
void TestMarkParser::gainThatIsNoStepThrows()
{
    const MarkParser parser = this->parser();
    QVERIFY_EXCEPTION_THROWN(parser.parseGainValue("high"), ThrownText);
    // The last value is the largest int: adding one to it for display would overflow, so the limit
    // has to be checked before the addition.
    for (const QString& value : {QString("high"), QString(""), QString("1.5"), QString("12"), QString("-1"),
                                 QString("2147483647")}) {
        QCOMPARE(thrownText([&] { parser.parseGainValue(value); }),
                 QString("Wrong format of gain passed to MarkParser::parseGainValue()!"));
    }
}

void TestMarkParser::propertyDisplayTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    QTest::newRow("range auto") << "Range" << "3" << " auto" << "Range=50m auto";
    QTest::newRow("range") << "Range" << "6" << "" << "Range=200m";
    QTest::newRow("gain auto") << "CombinedGain" << "11" << " auto" << "Gain=12 auto";
    QTest::newRow("tvg") << "TvgPercentage" << "65" << "" << "TVG=65%";
    QTest::newRow("tvg auto") << "TvgPercentage" << "70" << " auto" << "TVG=70% auto";
    QTest::newRow("power") << "PowerPercentage" << "50" << "" << "Power=50%";
}

void TestMarkParser::propertyDisplayTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QCOMPARE(parser().parseProperty(name, value, suffix), text);
}

void TestMarkParser::unknownPropertyThrows()
{
    const MarkParser parser = this->parser();
    QVERIFY_EXCEPTION_THROWN(parser.parseProperty("Frequency", "1", ""), ThrownText);
    // Names are matched case-sensitively, so "range" is refused although "Range" is handled.
    for (const QString& name : {QString("Frequency"), QString("range"), QString("")}) {
        QCOMPARE(thrownText([&] { parser.parseProperty(name, "1", ""); }),
                 QString("Wrong property name passed to MarkParser::parseProperty()!"));
    }
}

// Every value the parse functions would throw on or index past their lists with is named as a fault
// before; every value they can show is not.
void TestMarkParser::faultsOfReceivedValues_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("fault");
    QTest::newRow("range") << 1 << "Range" << "27" << "";
    // No fault, because parseRangeValue() shows such a text as the first range; the same text as a
    // gain is a fault, because parseGainValue() throws on it.
    QTest::newRow("range no number") << 0 << "Range" << "x" << "";
    QTest::newRow("range 28") << 0 << "Range" << "28" << "range index 28 outside the 28 range entries";
    QTest::newRow("range -1") << 0 << "Range" << "-1" << "range index -1 outside the 28 range entries";
    QTest::newRow("depth unit -1") << -1 << "Range" << "3" << "depth unit -1 not handled";
    QTest::newRow("gain") << 0 << "CombinedGain" << "11" << "";
    QTest::newRow("gain -3") << 0 << "CombinedGain" << "-3" << "gain \"-3\" is no gain step";
    QTest::newRow("gain at the int limit") << 0 << "CombinedGain" << "2147483647" << "gain \"2147483647\" is no gain step";
    QTest::newRow("gain no number") << 0 << "CombinedGain" << "x" << "gain \"x\" is no gain step";
    QTest::newRow("range at the int limit") << 0 << "Range" << "2147483647"
                                            << "range index 2147483647 outside the 28 range entries";
    QTest::newRow("depth unit 99") << 99 << "Range" << "3" << "depth unit 99 not handled";
    QTest::newRow("tvg") << 0 << "TvgPercentage" << "" << "";
    QTest::newRow("power") << 0 << "PowerPercentage" << "50" << "";
    QTest::newRow("unknown") << 0 << "Power" << "50" << "unknown property \"Power\"";
}

void TestMarkParser::faultsOfReceivedValues()
{
    QFETCH(int, unit);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, fault);
    options->setScalesDepth(unit);
    const MarkParser parser = this->parser();
    QCOMPARE(parser.parseFault(name, value), fault);
    // Ties the two functions together: a value without a fault must also give a text, even the
    // empty percentage of the "tvg" row.
    if (fault.isEmpty())
        QVERIFY(!parser.parseProperty(name, value, "").isEmpty());
}

// The shared parser shows ranges in the depth unit of the data root's options setup.
void TestMarkParser::oneSharedParser()
{
    // Not the fixture's options: this setup outlives the test, and cleanup() does not set its unit
    // back.
    ESOptionsSetup* rootOptions = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    rootOptions->setScalesDepth(1);
    QCOMPARE(&MarkParser::instance(), &MarkParser::instance());
    QCOMPARE(MarkParser::instance().parseRangeValue("3"), QString("150ft"));
    rootOptions->setScalesDepth(2);
    QCOMPARE(MarkParser::instance().parseRangeValue("3"), QString("25fm"));
}

QTEST_GUILESS_MAIN(TestMarkParser)
#include "tst_markparser.moc"
