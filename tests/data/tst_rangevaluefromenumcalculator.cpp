/*
 * Checks the lookups that turn stored option indexes into depths, frequencies and gain factors.
 * RangeValueFromEnumCalculator reads its depth lists from the "Range" class info of a meta-object,
 * one list per depth unit, and answers by index and unit. The shared instance serves the real
 * lists, while two small classes here supply lists of their own to show parsing and bounds. Static
 * functions pair maximum-range indexes with range indexes, and EsTransducerSetup has its own
 * tables for frequency and gain. Nearly every lookup is also asked with an index outside its
 * table, because the fallback differs from one to the next.
 */
#include <QtTest>

#include <cmath>

#include "data/EsTransducerSetup.h"
#include "data/RangeValueFromEnumCalculator.h"

// Range metadata with a feet entry that is not a number.
class BrokenFeetRange : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Range", "type=enumWithDifferentUnits name=Range enumList=5;10 enumListMeters=5;10 enumListFeet=15;3O enumListFathoms=2;5")
};

// Range metadata whose plain display list is not numeric: only the unit lists are read.
class ShortRange : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Range", "type=enumWithDifferentUnits name=Range enumList=near;far enumListFathoms=3;7 enumListMeters=6;12 enumListFeet=20;40")
};

class TestRangeValueFromEnumCalculator : public QObject
{
    Q_OBJECT
private slots:
    void instanceIsShared();
    void rangeValue_data();
    void rangeValue();
    void rangeValueInMeters_data();
    void rangeValueInMeters();
    void indexOutsideTheListGivesZero_data();
    void indexOutsideTheListGivesZero();
    void nonNumericEntryThrows();
    void onlyTheUnitListsAreRead();

    void rangeIndexFromMaxRangeIndex_data();
    void rangeIndexFromMaxRangeIndex();
    void maxRangeIndexFromRangeIndex_data();
    void maxRangeIndexFromRangeIndex();
    void pairedIndexesHaveEqualDepths();

    void frequencyFromIndex_data();
    void frequencyFromIndex();
    void sensorFrequencyOfATransducer();
    void sensorGainFactor_data();
    void sensorGainFactor();
};

void TestRangeValueFromEnumCalculator::instanceIsShared()
{
    // Checked first, since two null pointers would also compare equal on the next line.
    QVERIFY(RangeValueFromEnumCalculator::instance());
    QCOMPARE(RangeValueFromEnumCalculator::instance(), RangeValueFromEnumCalculator::instance());
    // Without a parent, no object tree deletes the shared instance while others still hold its
    // pointer.
    QVERIFY(!RangeValueFromEnumCalculator::instance()->parent());
}

// Unit 0 is metres, 1 feet and 2 fathoms; another unit number falls back to metres. The index runs
// from 0 to 27.
void TestRangeValueFromEnumCalculator::rangeValue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("expected");
    QTest::newRow("first, metres") << 0 << 0 << 5.0f;
    QTest::newRow("last, metres") << 27 << 0 << 6000.0f;
    // The unit lists hold their own round figures and are not conversions of each other. The last
    // entry is 6000 m, but 19500 ft, which is 5943.6 m.
    QTest::newRow("last, feet") << 27 << 1 << 19500.0f;
    QTest::newRow("last, fathoms") << 27 << 2 << 3250.0f;
    QTest::newRow("a unit beyond the options is metres") << 27 << 5 << 6000.0f;
    QTest::newRow("a negative unit is metres") << 6 << -1 << 200.0f;
    QTest::newRow("tenth feet entry of the range list") << 9 << 1 << 1100.0f;
    // 540 fathoms are about 987.6 m, so this entry comes from the fathoms list and is not computed
    // from 1000 m.
    QTest::newRow("1000 m in fathoms") << 22 << 2 << 540.0f;
}

void TestRangeValueFromEnumCalculator::rangeValue()
{
    QFETCH(int, index);
    QFETCH(int, unit);
    QFETCH(float, expected);
    QCOMPARE(RangeValueFromEnumCalculator::instance()->getRangeValue(index, unit), expected);
}

// The value is taken from the list of the given unit and then scaled: 15 ft * 0.3048 = 4.572 m,
// and 2 fm * 1.8288 = 3.6576 m.
void TestRangeValueFromEnumCalculator::rangeValueInMeters_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    QTest::newRow("metres as they are") << 6 << 0 << 200.0;
    QTest::newRow("15 ft") << 0 << 1 << 4.572;
    QTest::newRow("19500 ft") << 27 << 1 << 5943.6;
    QTest::newRow("2 fm") << 0 << 2 << 3.6576;
    // An unknown unit takes the metres list, so the factor has to be 1 as well.
    QTest::newRow("6000 m, a unit beyond the options") << 27 << 9 << 6000.0;
}

void TestRangeValueFromEnumCalculator::rangeValueInMeters()
{
    QFETCH(int, index);
    QFETCH(int, unit);
    QFETCH(double, expected);
    const double meters = RangeValueFromEnumCalculator::instance()->getRangeValueInMeters(index, unit);
    // The bound of one millimetre allows for rounding in the conversion; the message prints six
    // decimals to show how far off a failure is.
    QVERIFY2(std::abs(meters - expected) < 1e-3, qPrintable(QString::number(meters, 'f', 6)));
}

// The index arrives from the junction box unchecked: outside the list both conversions answer 0.
void TestRangeValueFromEnumCalculator::indexOutsideTheListGivesZero_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("unit");
    QTest::newRow("-1, metres") << -1 << 0;
    QTest::newRow("28, metres") << 28 << 0;
    QTest::newRow("28, feet") << 28 << 1;
    QTest::newRow("-1, fathoms") << -1 << 2;
    QTest::newRow("far beyond, fathoms") << 100000 << 7;
}

void TestRangeValueFromEnumCalculator::indexOutsideTheListGivesZero()
{
    QFETCH(int, index);
    QFETCH(int, unit);
    RangeValueFromEnumCalculator* calculator = RangeValueFromEnumCalculator::instance();
    // The placeholders take the index, the unit exactly as it was passed (7 stays 7 although
    // metres are read) and the name of the function asked.
    const QString where = QStringLiteral("Range index %1 outside the range enum list of depth unit %2 (RangeValueFromEnumCalculator::%3)!");
    // An expected message has to be registered before the call that prints it, and the test fails
    // if it does not arrive.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(where.arg(index).arg(unit).arg(QLatin1String("getRangeValue"))));
    QCOMPARE(calculator->getRangeValue(index, unit), 0.0f);
    // The second conversion reports under its own name, so a log line tells which of the two was
    // asked.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(where.arg(index).arg(unit).arg(QLatin1String("getRangeValueInMeters"))));
    QCOMPARE(calculator->getRangeValueInMeters(index, unit), 0.0);
}

void TestRangeValueFromEnumCalculator::nonNumericEntryThrows()
{
    QTest::ignoreMessage(QtDebugMsg, "Wrong value in range enum list (RangeValueFromEnumCalculator::RangeValueFromEnumCalculator)!");
    // Stays null if nothing is thrown, so a constructor that accepts the list fails at the check
    // after the block.
    const char* thrown = nullptr;
    try {
        // The second feet entry ends in the letter O instead of a zero. The lists are converted in
        // the constructor, so a bad entry shows up here and not at a later lookup.
        RangeValueFromEnumCalculator calculator(BrokenFeetRange::staticMetaObject);
    } catch (const char* text) {
        thrown = text;
    }
    QVERIFY(thrown);
    // Qt Test compares two const char* values by their text, not by address.
    QCOMPARE(thrown, "Wrong value in range enum list");
    QTest::ignoreMessage(QtDebugMsg, "Wrong value in range enum list (RangeValueFromEnumCalculator::RangeValueFromEnumCalculator)!");
    using ThrownText = const char*;
    // The macro puts const in front of the type it is given, which would be a second const on
    // "const char*"; the alias avoids that.
    QVERIFY_EXCEPTION_THROWN(RangeValueFromEnumCalculator{BrokenFeetRange::staticMetaObject}, ThrownText);
}

void TestRangeValueFromEnumCalculator::onlyTheUnitListsAreRead()
{
    // The unit lists are found by name, not by position: fathoms come first in this metadata, yet
    // unit 0 still gives 12 from the metres list.
    const RangeValueFromEnumCalculator calculator(ShortRange::staticMetaObject);
    QCOMPARE(calculator.getRangeValue(1, 0), 12.0f);
    QCOMPARE(calculator.getRangeValue(1, 1), 40.0f);
    QCOMPARE(calculator.getRangeValue(0, 2), 3.0f);
    // These lists have two entries, so index 2 is already outside. The bound follows the list that
    // was read and is not fixed at 28.
    QTest::ignoreMessage(QtDebugMsg, "Range index 2 outside the range enum list of depth unit 0 (RangeValueFromEnumCalculator::getRangeValue)!");
    QCOMPARE(calculator.getRangeValue(2, 0), 0.0f);
}

void TestRangeValueFromEnumCalculator::rangeIndexFromMaxRangeIndex_data()
{
    QTest::addColumn<int>("maxRangeIndex");
    QTest::addColumn<int>("rangeIndex");
    // Position is the maximum-range index, value the matching range index. Index 1 gives 10, the
    // 400 m range, and from index 3 on the ranges follow each other without gaps.
    const int expected[] = {6, 10, 12, 22, 23, 24, 25, 26};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("%d", i) << i << expected[i];
    QTest::newRow("8 gives 1000 m") << 8 << 22;
    QTest::newRow("-1 gives 1000 m") << -1 << 22;
}

void TestRangeValueFromEnumCalculator::rangeIndexFromMaxRangeIndex()
{
    QFETCH(int, maxRangeIndex);
    QFETCH(int, rangeIndex);
    QCOMPARE(RangeValueFromEnumCalculator::rangeIndexFromMaxRangeIndex(maxRangeIndex), rangeIndex);
}

// The reverse lookup. A range without an equal maximum gives 3, the index of 1000 m, which is also
// the answer for 22, so a 3 alone does not prove a match.
void TestRangeValueFromEnumCalculator::maxRangeIndexFromRangeIndex_data()
{
    QTest::addColumn<int>("rangeIndex");
    QTest::addColumn<int>("maxRangeIndex");
    QTest::newRow("6 (200 m)") << 6 << 0;
    QTest::newRow("10 (400 m)") << 10 << 1;
    QTest::newRow("12 (500 m)") << 12 << 2;
    QTest::newRow("22 (1000 m)") << 22 << 3;
    QTest::newRow("23 (2000 m)") << 23 << 4;
    QTest::newRow("24 (3000 m)") << 24 << 5;
    QTest::newRow("25 (4000 m)") << 25 << 6;
    QTest::newRow("26 (5000 m)") << 26 << 7;
    // Ranges 7 and 11 lie between paired entries. They are not rounded to a neighbour but take the
    // fallback.
    QTest::newRow("11 has no equal maximum") << 11 << 3;
    QTest::newRow("7 has no equal maximum") << 7 << 3;
    // Index 27 is the 6000 m range, deeper than the largest maximum of 5000 m.
    QTest::newRow("27 is outside the table") << 27 << 3;
    QTest::newRow("0 is outside the table") << 0 << 3;
    QTest::newRow("-1 is outside the table") << -1 << 3;
}

void TestRangeValueFromEnumCalculator::maxRangeIndexFromRangeIndex()
{
    QFETCH(int, rangeIndex);
    QFETCH(int, maxRangeIndex);
    QCOMPARE(RangeValueFromEnumCalculator::maxRangeIndexFromRangeIndex(rangeIndex), maxRangeIndex);
}

// The maximum-range list is 200, 400, 500, 1000, 2000, 3000, 4000, 5000 m; each maps to the range of equal depth.
void TestRangeValueFromEnumCalculator::pairedIndexesHaveEqualDepths()
{
    // Declared as float because QCOMPARE needs both sides to have the same type as getRangeValue
    // returns.
    const float maxRangeMeters[] = {200, 400, 500, 1000, 2000, 3000, 4000, 5000};
    RangeValueFromEnumCalculator* calculator = RangeValueFromEnumCalculator::instance();
    for (int maxRange = 0; maxRange < 8; ++maxRange) {
        // Goes there and back: maximum 2 gives range 12, range 12 is 500 m deep, and 12 leads back
        // to 2. Changing one table without the other, or without the range list, fails here.
        const int range = RangeValueFromEnumCalculator::rangeIndexFromMaxRangeIndex(maxRange);
        QCOMPARE(calculator->getRangeValue(range, 0), maxRangeMeters[maxRange]);
        QCOMPARE(RangeValueFromEnumCalculator::maxRangeIndexFromRangeIndex(range), maxRange);
    }
}

void TestRangeValueFromEnumCalculator::frequencyFromIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kHz");
    // The order is that of the stored option index and is not sorted by frequency, so index 3 is
    // 210 kHz and index 4 is 100 kHz.
    const int expected[] = {200, 50, 38, 210, 100, 33, 30, 24};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("%d", i) << i << expected[i];
    // The static lookup answers 0 for an unknown index, unlike the transducer's own reading below,
    // which falls back to option 0.
    QTest::newRow("8 is outside") << 8 << 0;
    QTest::newRow("-1 is outside") << -1 << 0;
}

void TestRangeValueFromEnumCalculator::frequencyFromIndex()
{
    QFETCH(int, index);
    QFETCH(int, kHz);
    QCOMPARE(EsTransducerSetup::frequencyFromIndex(index), kHz);
}

void TestRangeValueFromEnumCalculator::sensorFrequencyOfATransducer()
{
    EsTransducerSetup transducer(nullptr, QStringLiteral("TransducerSetup1"));
    transducer.setSensorFrequency(3);
    QCOMPARE(transducer.sensorFrequencyKHz(), 210);
    // A stored index beyond the options reads as the first, as the setting's option list shows it.
    transducer.setSensorFrequency(8);
    // Registered after the setter has run: the setter takes 8 without a message, and the line
    // appears when the value is read.
    QTest::ignoreMessage(QtDebugMsg, "Option index 8 of SensorFrequency outside its 8 options, read as option 0");
    QCOMPARE(transducer.sensorFrequencyKHz(), 200);
    transducer.setSensorFrequency(-1);
    QTest::ignoreMessage(QtDebugMsg, "Option index -1 of SensorFrequency outside its 8 options, read as option 0");
    QCOMPARE(transducer.sensorFrequencyKHz(), 200);
}

void TestRangeValueFromEnumCalculator::sensorGainFactor_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("factor");
    // The last option is below 1 and so reduces the value; the factors do not rise steadily with
    // the index.
    const float expected[] = {1, 10, 20, 30, 40, 60, 80, 120, 157, 0.25f};
    for (int i = 0; i < 10; ++i)
        QTest::addRow("%d", i) << i << expected[i];
    // Outside the table the factor is 1, which leaves a multiplied value as it is, where 0 would
    // wipe it out.
    QTest::newRow("10 is outside") << 10 << 1.0f;
    QTest::newRow("-1 is outside") << -1 << 1.0f;
}

void TestRangeValueFromEnumCalculator::sensorGainFactor()
{
    QFETCH(int, index);
    QFETCH(float, factor);
    QCOMPARE(EsTransducerSetup::sensorGainFactor(index), factor);
}

QTEST_GUILESS_MAIN(TestRangeValueFromEnumCalculator)
#include "tst_rangevaluefromenumcalculator.moc"
