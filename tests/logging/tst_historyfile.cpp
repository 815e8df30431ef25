/*
 * Pins the stored form of history headers and point lists, so that a changed field, width or order
 * in the stream operators fails here. Helpers turn values into bytes, build cut or deliberately
 * wrong input, and read a header back; the tests then compare sizes, bytes and the fields that
 * come out. A test with a table gets its rows from the slot of the same name ending in _data,
 * which Qt Test runs first. Apart from the default locale, set once for the whole run, the tests
 * share just constants and helpers, so each can run alone.
 */
#include <QBuffer>
#include <QFile>
#include <QtTest>

#include <limits>

#include "logging/BasicHistoryPoint.h"
#include "logging/HistoryFileHeader.h"

// History files: a header, then a list of points, in the byte layout that the other unit writes and reads.
class TestHistoryFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sizes_data();
    void sizes();
    void fileEqualsGolden();
    void floatWrittenAsItsDouble();
    void pointRoundTrip();
    void cutAndHostileLists_data();
    void cutAndHostileLists();
    void headerCutShort_data();
    void headerCutShort();
    void check_data();
    void check();
    void errorText_data();
    void errorText();
    void fileName_data();
    void fileName();
};

// Lets the enum be a column type in the test tables; it has to stand outside the namespace and
// before the first addColumn that uses it.
Q_DECLARE_METATYPE(HistoryHeaderError)

namespace {

// One instant in two forms: 14:07:09 UTC is 16:07:09 at +7200 s. QDateTime compares instants, so
// the two count as equal, and a test that cares about the form must check the time spec
// separately.
const QDateTime utcTime(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::UTC);
const QDateTime plusTwoTime(QDate(2019, 3, 5), QTime(16, 7, 9), Qt::OffsetFromUTC, 7200);

// The stream keeps its default settings, as do the streams that read the bytes back; a version or
// precision set on one side alone would break the round trips.
template <typename T>
QByteArray bytesOf(const T& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// Gives an empty array when the file cannot be opened, which the caller's size check then reports.
// Text from '#' to the end of a line is dropped before the digits are joined, since letters such
// as a to f in a remark would otherwise be taken as hex.
QByteArray readHexFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray digits;
    for (QByteArray line : file.readAll().split('\n')) {
        const int comment = line.indexOf('#');
        if (comment >= 0)
            line.truncate(comment);
        digits += line.simplified().replace(' ', "");
    }
    return QByteArray::fromHex(digits);
}

// Depths and speeds not set here keep their starting values. The constructor takes the offset,
// 7200 s, from the time it is given.
BasicHistoryPoint manualPoint()
{
    HistoryDepths depths;
    depths[0] = 1.1f;
    depths[1] = 2.5f;
    depths[2] = 12.0f;
    HistoryPosition position;
    position[0] = 59.5f;
    position[1] = 10.25f;
    position[2] = 180.0f;
    HistorySpeeds speeds;
    speeds[0] = 10.5f;
    speeds[1] = 0.0f;
    return BasicHistoryPoint(plusTwoTime, 0, depths, {"Manual", true}, position, speeds);
}

// A point list stream: the stored count, then `whole` points, then the first `extraBytes` of one more.
QByteArray pointList(quint32 count, int whole, int extraBytes)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << count;
    BasicHistoryPoint point = manualPoint();
    for (int i = 0; i < whole; ++i) {
        // Times ten seconds apart let the reading test notice a point that is skipped, repeated or
        // out of order.
        point.time = utcTime.addSecs(10 * i);
        stream << point;
    }
    // The point still has the time of the last whole one, so the cut piece is a copy of its start.
    // A point with this mark takes 125 bytes: 62 is about half, 124 lacks just the final byte.
    bytes += bytesOf(point).left(extraBytes);
    return bytes;
}

// The header fields as a file holds them, with a free token and versions.
QByteArray headerBytes(const QString& token, qint32 major, qint32 minor)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The integer types fix the layout: each of the four numbers must take 4 bytes, as in the real
    // header.
    stream << token << major << minor << quint32(1) << quint32(42) << utcTime << utcTime;
    return bytes;
}

// The stream's status is not passed on, so callers judge short input by the fields alone.
HistoryFileHeader readHeader(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    HistoryFileHeader header;
    stream >> header;
    return header;
}

} // namespace

void TestHistoryFile::initTestCase()
{
    // Month names must come out in English whatever the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestHistoryFile::cleanupTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void TestHistoryFile::sizes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("size");
    HistoryFileHeader invalidTimes(1, 42);
    HistoryFileHeader utcTimes(2, 7);
    utcTimes.setTimes(utcTime, utcTime.addSecs(86400));
    // The token takes 4 bytes of length and 22 UTF-16 units, 48 in all; four integers add 16 and
    // two times 13 each, which makes 90. An invalid time takes as much room as a valid one.
    QTest::newRow("header, invalid times") << bytesOf(invalidTimes) << 90;
    QTest::newRow("header, UTC times") << bytesOf(utcTimes) << 90;
    BasicHistoryPoint dataPoint(plusTwoTime);
    // A QDateTime stored with its offset would need 4 more bytes, so this size also shows that the
    // time is written without one.
    QTest::newRow("point without mark text") << bytesOf(dataPoint) << 113;
    // Six UTF-16 units add 12 bytes to the 113.
    QTest::newRow("point \"Manual\"") << bytesOf(manualPoint()) << 125;
    QTest::newRow("point without time") << bytesOf(BasicHistoryPoint()) << 113;
}

void TestHistoryFile::sizes()
{
    QFETCH(QByteArray, bytes);
    QTEST(bytes.size(), "size");
}

void TestHistoryFile::fileEqualsGolden()
{
    const QByteArray golden = readHexFile(QStringLiteral(TEST_DATA_DIR "/history_ch1_n42_manual.hex"));
    // Header 90, list count 4, one marked point 125: 219 bytes.
    QCOMPARE(golden.size(), 219);

    HistoryFileHeader header(1, 40);
    // Replaces the 40 from the constructor; the increment then gives the 42 in the golden file.
    header.setOrdinalNumber(41);
    header.incrementOrdinalNumber();
    header.setTimes(utcTime, utcTime);
    QFile file("history.bin");
    QVERIFY(file.open(QIODevice::WriteOnly));
    {
        // The inner block ends the stream's life before the file under it is closed and opened
        // again.
        QDataStream stream(&file);
        stream << header << QList<BasicHistoryPoint>{manualPoint()};
        QCOMPARE(stream.status(), QDataStream::Ok);
    }
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(written.toHex(' '), golden.toHex(' '));

    // And the golden file reads back into the same header and point.
    QDataStream in(golden);
    HistoryFileHeader readBack;
    QList<BasicHistoryPoint> points;
    in >> readBack >> points;
    QCOMPARE(readBack.check(), HistoryHeaderError::None);
    QCOMPARE(readBack.channel(), 1u);
    QCOMPARE(readBack.ordinalNumber(), 42u);
    QCOMPARE(readBack.firstTime(), utcTime);
    QCOMPARE(readBack.lastTime(), utcTime);
    QCOMPARE(points.size(), 1);
    QCOMPARE(points.at(0).mark.text, QString("Manual"));
    // Nothing may be left over: the reader has to consume exactly what the writer stores.
    QVERIFY(in.atEnd());
}

// Widening 1.1f to a double keeps the float's rounding, so the bytes end in a0 00 00 00; a double
// 1.1 would be 3f f1 99 99 99 99 99 9a.
void TestHistoryFile::floatWrittenAsItsDouble()
{
    HistoryDepths depths;
    depths[0] = 1.1f;
    const QByteArray bytes = bytesOf(BasicHistoryPoint(utcTime, 0, depths));
    // time (13), offset (4), gap (4), then the first depth.
    QCOMPARE(bytes.mid(21, 8).toHex(' '), QByteArray("3f f1 99 99 a0 00 00 00"));

    QDataStream stream(bytes);
    BasicHistoryPoint point;
    stream >> point;
    QCOMPARE(point.depths[0], 1.1f);
    // A depth that was never set holds the lowest float, and this must survive the trip through a
    // double unchanged.
    QCOMPARE(point.depths[1], std::numeric_limits<float>::lowest());
}

void TestHistoryFile::pointRoundTrip()
{
    BasicHistoryPoint written = manualPoint();
    written.gapTenSeconds = 37;
    // The drawing time and signal properties are not stored. Both points get values for them, so
    // the checks below prove that reading resets them instead of leaving the old ones.
    written.drawingTime = utcTime.addSecs(-60);
    for (int i = 0; i < SignalProperties::size(); ++i)
        written.signalProperties[i] = float(i);
    QCOMPARE(written.utcOffsetSeconds, 7200);

    QByteArray bytes = bytesOf(written);
    QDataStream stream(bytes);
    BasicHistoryPoint read;
    read.drawingTime = utcTime;
    read.signalProperties[0] = 5.0f;
    stream >> read;

    QCOMPARE(read.time, utcTime);
    // The comparison above would also pass for 16:07:09 at +2 h, hence the separate checks of spec
    // and clock time.
    QCOMPARE(read.time.timeSpec(), Qt::UTC);
    QCOMPARE(read.time.time(), QTime(14, 7, 9));
    QCOMPARE(read.utcOffsetSeconds, 7200);
    QCOMPARE(read.gapTenSeconds, 37);
    QVERIFY(read.depths == written.depths);
    QCOMPARE(read.mark.text, QString("Manual"));
    QVERIFY(read.mark.isMark);
    QVERIFY(read.position == written.position);
    QVERIFY(read.speeds == written.speeds);
    QVERIFY(!read.drawingTime.isValid());
    for (int i = 0; i < SignalProperties::size(); ++i)
        QCOMPARE(read.signalProperties[i], -1.0f);

    // The mark flag follows the text, not what the writer held.
    written.mark = {"", true};
    bytes = bytesOf(written);
    QDataStream unmarked(bytes);
    // Reads into the point that is still marked from the first pass, so the flag has to be
    // cleared, not just left unset.
    unmarked >> read;
    QVERIFY(!read.mark.isMark);
    QVERIFY(read.mark.text.isEmpty());
}

void TestHistoryFile::cutAndHostileLists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("points");
    QTest::newRow("count 100, 40 whole points") << pointList(100, 40, 0) << 40;
    QTest::newRow("count 100, 40 whole points and half a 41st") << pointList(100, 40, 62) << 40;
    QTest::newRow("count 100, 40 whole points and a 41st cut in its last value")
        << pointList(100, 40, 124) << 40;
    // The count is far beyond the data, so the reader must stop at the end of the bytes and not
    // rely on the count for its size.
    QTest::newRow("count 0xFFFFFFFF, 2 points") << pointList(0xFFFFFFFFu, 2, 0) << 2;
    // Here the count is the limit: the two further points stay unread.
    QTest::newRow("count 3, 5 points") << pointList(3, 5, 0) << 3;
    QTest::newRow("count 0") << pointList(0, 2, 0) << 0;
    QTest::newRow("count cut short") << QByteArray::fromHex("0000") << 0;
}

void TestHistoryFile::cutAndHostileLists()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, points);
    QDataStream stream(bytes);
    // Starts with one element, which reading must remove; with a count of 0 or a cut count the
    // list has to end up empty.
    QList<BasicHistoryPoint> list{BasicHistoryPoint()};
    stream >> list;
    QCOMPARE(list.size(), points);
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i).time, utcTime.addSecs(10 * i));
        QCOMPARE(list.at(i).depths[0], 1.1f);
        QCOMPARE(list.at(i).speeds[0], 10.5f);
    }
}

// Field ends are at 48 (token), 52 (major) and 56 (minor). A number that is missing or cut reads
// as 0, which is a wrong version.
void TestHistoryFile::headerCutShort_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<HistoryHeaderError>("error");
    QTest::newRow("inside the token") << 20 << HistoryHeaderError::WrongToken;
    QTest::newRow("after the token") << 48 << HistoryHeaderError::WrongMajorVersion;
    QTest::newRow("inside the major version") << 50 << HistoryHeaderError::WrongMajorVersion;
    QTest::newRow("after the major version") << 52 << HistoryHeaderError::WrongMinorVersion;
    // From here on check() finds no error although channel, number or times are missing: it judges
    // the token and versions, not completeness.
    QTest::newRow("after the minor version") << 56 << HistoryHeaderError::None;
    QTest::newRow("inside the last time") << 80 << HistoryHeaderError::None;
}

void TestHistoryFile::headerCutShort()
{
    QFETCH(int, length);
    const QByteArray whole = bytesOf(HistoryFileHeader(1, 42));
    QTEST(readHeader(whole.left(length)).check(), "error");
}

void TestHistoryFile::check_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<HistoryHeaderError>("error");
    const QString token = "Trelvik HDXx00 History";
    QTest::newRow("exact token, 3/1") << token << 3 << 1 << HistoryHeaderError::None;
    QTest::newRow("one letter in another case, 3/1") << "Trelvik HDXx00 history" << 3 << 1
                                                    << HistoryHeaderError::WrongToken;
    // With several faults the first in the order token, major, minor is reported; 4/2 below
    // likewise gives the major version.
    QTest::newRow("wrong token, wrong versions") << "Other History" << 2 << 7 << HistoryHeaderError::WrongToken;
    QTest::newRow("null token") << QString() << 3 << 1 << HistoryHeaderError::WrongToken;
    QTest::newRow("3/2") << token << 3 << 2 << HistoryHeaderError::WrongMinorVersion;
    QTest::newRow("2/1") << token << 2 << 1 << HistoryHeaderError::WrongMajorVersion;
    QTest::newRow("4/2") << token << 4 << 2 << HistoryHeaderError::WrongMajorVersion;
}

void TestHistoryFile::check()
{
    QFETCH(QString, token);
    QFETCH(int, major);
    QFETCH(int, minor);
    const HistoryFileHeader header = readHeader(headerBytes(token, major, minor));
    QCOMPARE(header.token(), token);
    QCOMPARE(header.majorVersion(), major);
    QCOMPARE(header.minorVersion(), minor);
    QCOMPARE(header.channel(), 1u);
    QCOMPARE(header.ordinalNumber(), 42u);
    QCOMPARE(header.firstTime(), utcTime);
    QTEST(header.check(), "error");
}

void TestHistoryFile::errorText_data()
{
    // An int column, so that 7, which has no text of its own, can be cast to the enum and show the
    // fallback.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "None";
    QTest::newRow("1") << 1 << "Wrong Token";
    QTest::newRow("2") << 2 << "Wrong Major Version";
    QTest::newRow("3") << 3 << "Wrong Minor Version";
    QTest::newRow("7") << 7 << "Other";
}

void TestHistoryFile::errorText()
{
    QFETCH(int, error);
    QTEST(HistoryFileHeader::errorText(HistoryHeaderError(error)), "text");
}

void TestHistoryFile::fileName_data()
{
    QTest::addColumn<uint>("channel");
    QTest::addColumn<uint>("ordinal");
    QTest::addColumn<QDateTime>("firstTime");
    QTest::addColumn<QString>("name");
    QTest::newRow("UTC time") << 1u << 42u << utcTime << "_n00042_ch1_utc2019_Mar_05-14_07_09";
    QTest::newRow("invalid time") << 2u << 0u << QDateTime() << "_n00000_ch2_utcNA";
    // Five digits are a minimum width: 42 is padded to 00042, while 123456 is kept whole.
    QTest::newRow("six-digit ordinal") << 1u << 123456u << utcTime << "_n123456_ch1_utc2019_Mar_05-14_07_09";
    QTest::newRow("time with offset, converted to UTC") << 1u << 42u << plusTwoTime
                                                        << "_n00042_ch1_utc2019_Mar_05-14_07_09";
}

void TestHistoryFile::fileName()
{
    QFETCH(uint, channel);
    QFETCH(uint, ordinal);
    QFETCH(QDateTime, firstTime);
    HistoryFileHeader header(channel, ordinal);
    // The last time stays invalid, which must not affect the name: it is built from the first
    // time.
    header.setTimes(firstTime, QDateTime());
    QTEST(header.fileName(), "name");
}

QTEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"
