/*
 * Checks unit conversion from the single functions up to finished text. The functions' factors are
 * pinned to numbers first; ESUnitConverter, which chooses a function by unit index or unit text,
 * is then compared with those functions. An index outside the three units reads as the first one
 * and is reported once as a debug line, and what has been reported is remembered across tests, so
 * the order and choice of values matter there. The tests that look at these lines swap the message
 * handler of the whole process for the duration of the reads.
 */
#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "data/ESUnitConverter.h"
#include "data/OptionIndex.h"
#include "data/UnitConversion.h"

class TestUnitConversion : public QObject
{
    Q_OBJECT
private slots:
    void factorsAreSinglePrecision_data();
    void factorsAreSinglePrecision();
    void roundTripsStayWithinFloatPrecision();
    void scaledIntegers_data();
    void scaledIntegers();
    void angles();
    void converterMatrix_data();
    void converterMatrix();
    void sameUnitReturnsTheValue();
    void unitTexts();
    void invalidUnitsThrow_data();
    void invalidUnitsThrow();
    void unitIndexBeyondOptionsReadsAsTheFirst_data();
    void unitIndexBeyondOptionsReadsAsTheFirst();
    void valuesReceivedInTurnWriteFewLines();
    void formatting_data();
    void formatting();
};

void TestUnitConversion::factorsAreSinglePrecision_data()
{
    QTest::addColumn<double>("result");
    QTest::addColumn<double>("expected");
    // The knot factors have full double precision, 3600/1852 and 1852/3600. The other factors
    // below show the rounding of a float.
    QTest::newRow("m/s to kn") << metersPerSecondToKnots(1) << 1.9438444924406046;
    QTest::newRow("kn to m/s") << knotsToMetersPerSecond(1) << 0.5144444444444445;
    // The reciprocal of 0.3048 held as a float, 1 / 0.30480000376701355. With a double factor it
    // would be 3.280839895, which differs from the eighth decimal on.
    QTest::newRow("m to ft") << metersToFeet(1) << 3.2808398544653277;
    QTest::newRow("ft to m") << feetToMeters(1) << 0.30480000376701355;
    QTest::newRow("mi to km") << milesToKilometers(1) << 1.6093440055847168;
    QTest::newRow("NM to mi") << nauticalMilesToMiles(1) << 1.1507799625396729;
}

void TestUnitConversion::factorsAreSinglePrecision()
{
    QFETCH(double, result);
    QFETCH(double, expected);
    // QCOMPARE lets doubles differ by about one part in 10^12. The gap between a float and a
    // double factor is near one in 10^8, so changing the precision of a factor fails here.
    QCOMPARE(result, expected);
}

void TestUnitConversion::roundTripsStayWithinFloatPrecision()
{
    // The result in between is narrowed to float, which costs about seven significant digits. Near
    // 12.5 neighbouring floats lie about 1e-6 apart, so the bound of 1e-5 leaves room for a few
    // roundings where QCOMPARE would be too strict.
    QVERIFY(std::abs(milesToKilometers(float(kilometersToMiles(12.5f))) - 12.5) < 1e-5);
    QVERIFY(std::abs(fathomsToFeet(float(feetToFathoms(60.0f))) - 60.0) < 1e-4);
    QVERIFY(std::abs(knotsToKilometersPerHour(float(kilometersPerHourToKnots(20.0f))) - 20.0) < 1e-4);
    QVERIFY(std::abs(milesPerHourToKilometersPerHour(float(kilometersPerHourToMilesPerHour(20.0f))) - 20.0) < 1e-4);
}

void TestUnitConversion::scaledIntegers_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<int>("thousandths");
    const int maxInt = std::numeric_limits<int>::max();
    const int minInt = std::numeric_limits<int>::min();
    // 1.239 times 100 is 123.9 and gives 123: the fraction is cut off, not rounded.
    QTest::newRow("truncates toward zero") << 1.239f << 123 << 1239;
    // -123.9 becomes -123; rounding down would give -124.
    QTest::newRow("negative") << -1.239f << -123 << -1239;
    // FLT_MAX maps to the largest int and back again, as angles() checks, so the marker survives
    // storage as an integer.
    QTest::newRow("largest float is the marker") << FLT_MAX << maxInt << maxInt;
    QTest::newRow("too large saturates") << 1e30f << maxInt << maxInt;
    QTest::newRow("too small saturates") << -1e30f << minInt << minInt;
    // Converting NaN or an out-of-range float to int is undefined in C++, so these cases have to
    // be caught before the cast.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0 << 0;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << maxInt << maxInt;
}

void TestUnitConversion::scaledIntegers()
{
    QFETCH(float, value);
    QFETCH(int, hundredths);
    QFETCH(int, thousandths);
    QCOMPARE(floatToHundredths(value), hundredths);
    QCOMPARE(floatToThousandths(value), thousandths);
}

void TestUnitConversion::angles()
{
    QCOMPARE(degreesToRadians(180.0f), 3.1415927f);
    QCOMPARE(radiansToDegrees(3.1415927f), 180.0f);
    // The marker is recognised before dividing; plain division would give 21474836.47.
    QCOMPARE(hundredthsToFloat(std::numeric_limits<int>::max()), double(FLT_MAX));
    QCOMPARE(thousandthsToFloat(std::numeric_limits<int>::max()), double(FLT_MAX));
    QCOMPARE(hundredthsToFloat(-123), -1.23);
    QCOMPARE(thousandthsToFloat(1239), 1.239);
}

void TestUnitConversion::converterMatrix_data()
{
    // Index 0, 1, 2 means m, ft, fm for depth, kn, m/s, mi/h for speed and NM, km, mi for
    // distance. The rows cover the six ordered pairs of each quantity; equal units are left to
    // sameUnitReturnsTheValue().
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expected");
    QTest::newRow("m to ft") << "depth" << 0 << 1 << metersToFeet(2);
    QTest::newRow("m to fm") << "depth" << 0 << 2 << metersToFathoms(2);
    QTest::newRow("ft to m") << "depth" << 1 << 0 << feetToMeters(2);
    QTest::newRow("ft to fm") << "depth" << 1 << 2 << feetToFathoms(2);
    QTest::newRow("fm to m") << "depth" << 2 << 0 << fathomsToMeters(2);
    QTest::newRow("fm to ft") << "depth" << 2 << 1 << fathomsToFeet(2);
    QTest::newRow("kn to m/s") << "speed" << 0 << 1 << knotsToMetersPerSecond(2);
    QTest::newRow("kn to mi/h") << "speed" << 0 << 2 << knotsToMilesPerHour(2);
    QTest::newRow("m/s to kn") << "speed" << 1 << 0 << metersPerSecondToKnots(2);
    QTest::newRow("m/s to mi/h") << "speed" << 1 << 2 << metersPerSecondToMilesPerHour(2);
    QTest::newRow("mi/h to kn") << "speed" << 2 << 0 << milesPerHourToKnots(2);
    QTest::newRow("mi/h to m/s") << "speed" << 2 << 1 << milesPerHourToMetersPerSecond(2);
    QTest::newRow("NM to km") << "distance" << 0 << 1 << nauticalMilesToKilometers(2);
    QTest::newRow("NM to mi") << "distance" << 0 << 2 << nauticalMilesToMiles(2);
    QTest::newRow("km to NM") << "distance" << 1 << 0 << kilometersToNauticalMiles(2);
    QTest::newRow("km to mi") << "distance" << 1 << 2 << kilometersToMiles(2);
    QTest::newRow("mi to NM") << "distance" << 2 << 0 << milesToNauticalMiles(2);
    QTest::newRow("mi to km") << "distance" << 2 << 1 << milesToKilometers(2);
}

void TestUnitConversion::converterMatrix()
{
    QFETCH(QString, quantity);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expected);
    // Text other than "depth" and "speed" is taken as distance, so a new quantity needs a branch
    // of its own.
    if (quantity == "depth")
        QCOMPARE(ESUnitConverter::convertDepth(2, from, to), expected);
    else if (quantity == "speed")
        QCOMPARE(ESUnitConverter::convertSpeed(2, from, to), expected);
    else
        QCOMPARE(ESUnitConverter::convertDistance(2, from, to), expected);
}

void TestUnitConversion::sameUnitReturnsTheValue()
{
    for (int unit = 0; unit < 3; ++unit) {
        // The expected value is the float widened to double, about 1.10000002; the literal 1.1
        // would not match. The value must come back untouched, without a detour through another
        // unit.
        QCOMPARE(ESUnitConverter::convertDepth(1.1f, unit, unit), double(1.1f));
        QCOMPARE(ESUnitConverter::convertSpeed(1.1f, unit, unit), double(1.1f));
        QCOMPARE(ESUnitConverter::convertDistance(1.1f, unit, unit), double(1.1f));
    }
}

void TestUnitConversion::unitTexts()
{
    QCOMPARE(ESUnitConverter::depthUnitString(1), QString("ft"));
    QCOMPARE(ESUnitConverter::speedUnitString(1), QString("m/s"));
    QCOMPARE(ESUnitConverter::distanceUnitString(0), QString("NM"));
    // The index found for a text must be the one the converter uses, or the conversions by unit
    // text below would pick the wrong function.
    QCOMPARE(ESUnitConverter::depthEnumFromString("fm"), 2);
    QCOMPARE(ESUnitConverter::speedEnumFromString("mi/h"), 2);
    QCOMPARE(ESUnitConverter::distanceEnumFromString("km"), 1);
    QCOMPARE(ESUnitConverter::convertDepthByUnitStrings(1, "m", "ft"), metersToFeet(1));
    QCOMPARE(ESUnitConverter::convertSpeedByUnitStrings(1, "m/s", "kn"), metersPerSecondToKnots(1));
    QCOMPARE(ESUnitConverter::convertDistanceByUnitStrings(1, "mi", "km"), milesToKilometers(1));
}

void TestUnitConversion::invalidUnitsThrow_data()
{
    // The numbers have to match the cases of the switch in invalidUnitsThrow(); a number without a
    // case throws nothing and ends in QFAIL.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    // Unit texts are case-sensitive: "m" is a unit, "M" is not.
    QTest::newRow("upper-case metre") << 5 << "Invalid unit string passed to ESUnitConverter::depthEnumFromString()!";
    QTest::newRow("capitalised km") << 6 << "Invalid unit string passed to ESUnitConverter::distanceEnumFromString()!";
    QTest::newRow("unknown speed") << 7 << "Invalid unit string passed to ESUnitConverter::speedEnumFromString()!";
}

void TestUnitConversion::invalidUnitsThrow()
{
    QFETCH(int, which);
    QFETCH(QString, message);
    try {
        switch (which) {
        case 5: ESUnitConverter::depthEnumFromString("M"); break;
        case 6: ESUnitConverter::distanceEnumFromString("Km"); break;
        case 7: ESUnitConverter::speedEnumFromString("knots"); break;
        }
        QFAIL("no exception thrown");
    } catch (const char* text) {
        // The converter throws a plain string literal, so handlers must catch const char*; a
        // handler for std::exception would not see it.
        QCOMPARE(QString(text), message);
    }
}

namespace {

// Kept outside the test class because a message handler is a plain function and has no object to
// store into.
QStringList debugLines;

// Messages of other types are dropped while this handler is installed, so it should be in place
// only around the calls under test.
void keepDebugLine(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        debugLines << text;
}

} // namespace

// A unit index is a stored setting as it came: outside the three units it reads as the first (m, kn, NM),
// and a value read again writes no second line. Each row takes values no other row takes.
void TestUnitConversion::unitIndexBeyondOptionsReadsAsTheFirst_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("line");
    // arg() fills the lowest free placeholder, so the index must be given first and the name
    // second.
    const QString line = "Option index %1 of %2 outside its 3 options, read as option 0";
    // Index 3 reads as 0, so the conversion runs from metres to feet. A new row must use a value
    // not yet taken for its name: ScalesDepth already has 3, -1, 4 and 7.
    QTest::newRow("depth source") << 0 << QString::number(metersToFeet(2)) << line.arg(3).arg("ScalesDepth");
    QTest::newRow("depth target") << 1 << QString::number(feetToMeters(2)) << line.arg(-1).arg("ScalesDepth");
    QTest::newRow("depth unit text") << 2 << "m" << line.arg(4).arg("ScalesDepth");
    QTest::newRow("speed target") << 3 << QString::number(metersPerSecondToKnots(2)) << line.arg(5).arg("ScalesSpeed");
    QTest::newRow("speed unit text") << 4 << "kn" << line.arg(INT_MAX).arg("ScalesSpeed");
    QTest::newRow("distance source") << 5 << QString::number(nauticalMilesToKilometers(2)) << line.arg(9).arg("ScalesDistance");
    QTest::newRow("distance target") << 6 << QString::number(kilometersToNauticalMiles(2)) << line.arg(INT_MIN).arg("ScalesDistance");
    // Unit 7 reads as metres, so the value stays 1 and the text gets the unit that was actually
    // used.
    QTest::newRow("depth with its unit") << 7 << "1.0 m" << line.arg(7).arg("ScalesDepth");
    QTest::newRow("speed with its unit") << 8 << "10.0 kn" << line.arg(8).arg("ScalesSpeed");
}

void TestUnitConversion::unitIndexBeyondOptionsReadsAsTheFirst()
{
    QFETCH(int, which);
    QFETCH(QString, expected);
    QFETCH(QString, line);
    // Reads through the entry point chosen by the row, with the bad index as source, target or
    // text index. It is called twice to show that only the first read reports.
    const auto read = [which]() -> QString {
        switch (which) {
        case 0: return QString::number(ESUnitConverter::convertDepth(2, 3, 1));
        case 1: return QString::number(ESUnitConverter::convertDepth(2, 1, -1));
        case 2: return ESUnitConverter::depthUnitString(4);
        case 3: return QString::number(ESUnitConverter::convertSpeed(2, 1, 5));
        case 4: return ESUnitConverter::speedUnitString(INT_MAX);
        case 5: return QString::number(ESUnitConverter::convertDistance(2, 9, 1));
        case 6: return QString::number(ESUnitConverter::convertDistance(2, 1, INT_MIN));
        case 7: return ESUnitConverter::depthToString(1, 0, 7, 1, true, " ");
        default: return ESUnitConverter::speedFromKnotsToString(10, 8, 1, true, " ");
        }
    };
    debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDebugLine);
    const QString first = read();
    const QString second = read();
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the handler installed for later tests.
    qInstallMessageHandler(previous);
    QCOMPARE(first, expected);
    QCOMPARE(second, expected);
    // Two reads, one line: the second read of the same value is silent but gives the same result.
    QCOMPARE(debugLines, QStringList{line});
}

// Values beyond the options that arrive in turn, as fast as they may, are each read as the first option, but
// only the first few of them write a line: a reader run per frame never floods the debug output.
void TestUnitConversion::valuesReceivedInTurnWriteFewLines()
{
    debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDebugLine);
    // Once this is false, the && below skips further reads, which would change the number of lines
    // as well; it is therefore checked first.
    bool allFirst = true;
    for (int round = 0; round < 100; ++round) {
        for (int value = 100; value < 140; ++value)
            allFirst = allFirst && OptionIndex::withinOptions(value, 3, "ValuesInTurn") == 0;
    }
    qInstallMessageHandler(previous);
    QVERIFY(allFirst);
    // 100 rounds of 40 values make 4000 reads. The values 100 to 115 are reported in the first
    // round, and later rounds add nothing, not even for 116 to 139, which were never reported.
    QCOMPARE(debugLines.size(), 16);
    QCOMPARE(debugLines.first(), QString("Option index 100 of ValuesInTurn outside its 3 options, read as option 0"));
    QCOMPARE(debugLines.last(), QString("Option index 115 of ValuesInTurn outside its 3 options, read as option 0"));
}

void TestUnitConversion::formatting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The arguments after the value are source unit, target unit, decimals, whether to add the
    // unit, and the separator. 10 m are 32.808 ft, shown with one decimal.
    QTest::newRow("feet with unit") << ESUnitConverter::depthToString(10, 0, 1, 1, true, " ") << "32.8 ft";
    QTest::newRow("no unit") << ESUnitConverter::depthFromMetersToString(10, 1, 1, false, " ") << "32.8";
    QTest::newRow("no decimals") << ESUnitConverter::depthFromMetersToString(10, 0, 0, true, "") << "10m";
    // 10 kn times 0.51444 is 5.1444 m/s, cut to two decimals by the formatting.
    QTest::newRow("speed") << ESUnitConverter::speedFromKnotsToString(10, 1, 2, true, " ") << "5.14 m/s";
    // 1 m/s is 1.94384 kn, which rounds up to 1.944.
    QTest::newRow("speed between units") << ESUnitConverter::speedToString(1, 1, 0, 3, false, "") << "1.944";
}

void TestUnitConversion::formatting()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestUnitConversion)
#include "tst_unitconversion.moc"
