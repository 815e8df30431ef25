/*
 * Checks the clock functions of ApplicationClock against a settable clock, so that expected dates
 * can be written out as fixed texts. initTestCase puts fakeNow in place of the computer's clock,
 * and the tests then feed corrections and local offsets to the setters and compare what the
 * readers return. The stored correction, the offset and their flags outlive a test, so a test
 * either resets them or relies on what the one before left. The last test reads from a second
 * thread while the main thread writes, and cleanupTestCase puts the computer's clock back. main()
 * fixes time zone and locale, on which the expected local times and month names depend.
 */
#include <QtTest>

#include <atomic>
#include <thread>

#include "core/ApplicationClock.h"

// The clock is process-wide state: the tests below run in order and build on each other's state.

namespace {

// The computer's clock as the tests set it: 5 March 2024, 10:00:00 UTC.
const QDateTime startOfTest(QDate(2024, 3, 5), QTime(10, 0, 0), Qt::UTC);
// In milliseconds, so that a test can move the clock. Atomic because the reader thread of the last
// test gets here through fakeNow. Initialised from startOfTest, so it has to stay below it.
std::atomic<qint64> fakeNowMsecs{startOfTest.toMSecsSinceEpoch()};

// Handed to setSystemUtcClock as the clock's source, and therefore called on whichever thread
// reads the clock.
QDateTime fakeNow()
{
    return QDateTime::fromMSecsSinceEpoch(fakeNowMsecs.load(), Qt::UTC);
}

// The base for received dates: now().addSecs(31) is a date that asks for a correction of 31 s.
QDateTime now()
{
    return fakeNow();
}

// Date, time and zone, so that a UTC and a local reading of one instant differ.
QString iso(const QDateTime& dateTime)
{
    // Qt::ISODate ends a UTC time with "Z" and one at a fixed offset with, say, "-01:30", but
    // gives a local time no ending.
    return dateTime.toString(Qt::ISODate) + (dateTime.timeSpec() == Qt::LocalTime ? " local" : "");
}

// Brings the stored correction back to 0 through the 30-second rule.
void resetCorrection()
{
    // One step would not do: with 20 s stored, a received now() differs from it by only 20 s and
    // is refused. Going through 1000 s makes the second step larger than 30 s, so 0 is taken.
    updateUtcCorrection(now().addSecs(1000), false);
    updateUtcCorrection(now(), false);
}

} // namespace

// QtTest runs the slots in the order they are declared here, so moving one changes the state the
// others start from.
class TestApplicationClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsAsTheComputersClock();
    void correctionTakenBeyond30Seconds_data();
    void correctionTakenBeyond30Seconds();
    void correctionComparedWithStoredOne();
    void receivedDateSetsReceivedFlag();
    void readersApplyCorrectionAndOffset();
    void offsetTakenBeyond30Seconds();
    void localTimeSwitchedOff();
    void utcStringInEnglish();
    void formatWithUtcOffsetEndings_data();
    void formatWithUtcOffsetEndings();
    void readFromAnotherThreadWhileUpdated();
    void cleanupTestCase();
};

void TestApplicationClock::initTestCase()
{
    // Set in main(): a computer one hour east of UTC in winter, with a German locale.
    QCOMPARE(startOfTest.toLocalTime().offsetFromUtc(), 3600);
    // The "März" row and the check that English names are not the system's both need this locale.
    QCOMPARE(QLocale::system().language(), QLocale::German);
    setSystemUtcClock(&fakeNow);
}

// Has to be the first test: it expects no correction, no offset and no flag set. The local
// readings show 11:00 because the zone from main() is one hour ahead.
void TestApplicationClock::startsAsTheComputersClock()
{
    QCOMPARE(utcCorrectionSeconds(), qint64(0));
    QCOMPARE(utcToLocalOffsetSeconds(), 0);
    QVERIFY(!isUtcCorrectionUsed());
    QVERIFY(!isLocalTimeZoneUsed());
    QVERIFY(!isLocalTimeOffsetReceived());
    QCOMPARE(iso(currentUtcDateTime()), QString("2024-03-05T10:00:00Z"));
    QCOMPARE(iso(currentCorrectedUtcDateTime()), QString("2024-03-05T10:00:00Z"));
    QCOMPARE(iso(currentLocalDateTime()), QString("2024-03-05T11:00:00 local"));
    QCOMPARE(iso(currentLocalOrUtcDateTime()), QString("2024-03-05T11:00:00 local"));
}

// The limit is compared in whole seconds with the fraction cut off: 30.9 s counts as 30 and is
// refused, 45.7 s is stored as 45. Exactly 30 s is refused in both directions.
void TestApplicationClock::correctionTakenBeyond30Seconds_data()
{
    QTest::addColumn<qint64>("aheadMsecs");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("31 s ahead") << qint64(31000) << "UTC" << true << qint64(31);
    QTest::newRow("30 s ahead") << qint64(30000) << "UTC" << false << qint64(0);
    QTest::newRow("30.9 s ahead") << qint64(30900) << "UTC" << false << qint64(0);
    QTest::newRow("45.7 s ahead") << qint64(45700) << "UTC" << true << qint64(45);
    QTest::newRow("31 s behind") << qint64(-31000) << "UTC" << true << qint64(-31);
    QTest::newRow("30 s behind") << qint64(-30000) << "UTC" << false << qint64(0);
    QTest::newRow("one day ahead") << qint64(86400000) << "UTC" << true << qint64(86400);
    QTest::newRow("31 s ahead, given at +02:00") << qint64(31000) << "offset" << true << qint64(31);
}

void TestApplicationClock::correctionTakenBeyond30Seconds()
{
    QFETCH(qint64, aheadMsecs);
    QFETCH(QString, zone);
    QFETCH(bool, taken);
    QFETCH(qint64, stored);
    resetCorrection();
    QCOMPARE(utcCorrectionSeconds(), qint64(0));

    QDateTime received = now().addMSecs(aheadMsecs);
    // The same instant written two hours later, 12:00:31+02:00 for 10:00:31Z: the correction must
    // come out as 31 s, not 7231 s.
    if (zone == "offset")
        received = received.toOffsetFromUtc(7200);
    QCOMPARE(updateUtcCorrection(received, false), taken);
    QCOMPARE(utcCorrectionSeconds(), stored);
    QVERIFY(!isUtcCorrectionUsed());
    QVERIFY(!isLocalTimeOffsetReceived());
}

// The 30 seconds are measured from the stored correction, not from the computer's clock. With 31
// stored, 51 is only 20 away and is refused although it is more than 30 s off the clock; 62 is 31
// away and is taken.
void TestApplicationClock::correctionComparedWithStoredOne()
{
    resetCorrection();
    QVERIFY(updateUtcCorrection(now().addSecs(31), false));
    fakeNowMsecs += 5000; // the computer's clock runs on: still 31 s behind
    QVERIFY(!updateUtcCorrection(now().addSecs(51), false));
    QCOMPARE(utcCorrectionSeconds(), qint64(31));
    QVERIFY(updateUtcCorrection(now().addSecs(62), false));
    QCOMPARE(utcCorrectionSeconds(), qint64(62));
    QVERIFY(updateUtcCorrection(now(), false));
    QCOMPARE(utcCorrectionSeconds(), qint64(0));
    // The later tests expect 10:00:00 again.
    fakeNowMsecs = startOfTest.toMSecsSinceEpoch();
}

// The date equals the clock, so no correction is taken, yet the second argument alone sets the
// received flag. The first check holds only while the tests before this one pass false.
void TestApplicationClock::receivedDateSetsReceivedFlag()
{
    QVERIFY(!isLocalTimeOffsetReceived());
    QVERIFY(!updateUtcCorrection(now(), true));
    QVERIFY(isLocalTimeOffsetReceived());
    QVERIFY(!isUtcCorrectionUsed());
    QVERIFY(!isLocalTimeZoneUsed());
}

// Goes through the combinations of the two flags with a correction of 100 s (10:01:40) and an
// offset of -5400 s, which together give 08:31:40-01:30.
void TestApplicationClock::readersApplyCorrectionAndOffset()
{
    QVERIFY(updateUtcCorrection(now().addSecs(100), true));

    // Correction stored but not used.
    QCOMPARE(iso(currentUtcDateTime()), QString("2024-03-05T10:00:00Z"));
    QCOMPARE(iso(currentCorrectedUtcDateTime()), QString("2024-03-05T10:01:40Z"));
    QCOMPARE(iso(currentLocalOrUtcDateTime()), QString("2024-03-05T11:00:00 local"));

    // Correction used, local time not: the local reading stays the computer's, the other becomes corrected UTC.
    setUtcCorrectionValid(true);
    QVERIFY(isUtcCorrectionUsed());
    QCOMPARE(iso(currentUtcDateTime()), QString("2024-03-05T10:01:40Z"));
    QCOMPARE(iso(currentLocalDateTime()), QString("2024-03-05T11:00:00 local"));
    QCOMPARE(iso(currentLocalOrUtcDateTime()), QString("2024-03-05T10:01:40Z"));
    QCOMPARE(currentUtcDateTimeString("hh:mm:ss"), QString("10:01:40"));

    // The zone reading converts with the stored offset whatever the local-time flag.
    QVERIFY(setUtcToLocalOffsetSeconds(-5400));
    QCOMPARE(iso(currentZoneDateTime()), QString("2024-03-05T08:31:40-01:30"));
    QCOMPARE(iso(currentLocalDateTime()), QString("2024-03-05T11:00:00 local"));

    setUtcToLocalOffsetValid(true);
    QVERIFY(isLocalTimeZoneUsed());
    QCOMPARE(iso(currentLocalDateTime()), QString("2024-03-05T08:31:40-01:30"));
    QCOMPARE(iso(currentLocalOrUtcDateTime()), QString("2024-03-05T08:31:40-01:30"));
    QCOMPARE(currentLocalDateTime().offsetFromUtc(), -5400);

    // Local time without correction: the computer's UTC at the received offset.
    setUtcCorrectionValid(false);
    QCOMPARE(iso(currentLocalOrUtcDateTime()), QString("2024-03-05T08:30:00-01:30"));

    // Also sets the offset back to 0, which the next test expects at its start.
    setUtcToLocalOffsetValid(false);
    resetCorrection();
}

// The offset follows the same rule: from 3600, 3630 is exactly 30 away and refused; from 5400,
// 5369 is 31 away and taken. The 5369 is left for the next test.
void TestApplicationClock::offsetTakenBeyond30Seconds()
{
    QCOMPARE(utcToLocalOffsetSeconds(), 0);
    QVERIFY(setUtcToLocalOffsetSeconds(3600));
    QCOMPARE(utcToLocalOffsetSeconds(), 3600);
    QVERIFY(!setUtcToLocalOffsetSeconds(3615));
    QCOMPARE(utcToLocalOffsetSeconds(), 3600);
    QVERIFY(!setUtcToLocalOffsetSeconds(3630));
    QCOMPARE(utcToLocalOffsetSeconds(), 3600);
    QVERIFY(setUtcToLocalOffsetSeconds(5400));
    QCOMPARE(utcToLocalOffsetSeconds(), 5400);
    QVERIFY(setUtcToLocalOffsetSeconds(5369));
    QCOMPARE(utcToLocalOffsetSeconds(), 5369);
    QVERIFY(!isLocalTimeZoneUsed());
    QVERIFY(isLocalTimeOffsetReceived());
}

// Switching local time on keeps the stored offset; switching it off clears the offset but not the
// received flag.
void TestApplicationClock::localTimeSwitchedOff()
{
    setUtcToLocalOffsetValid(true);
    QCOMPARE(utcToLocalOffsetSeconds(), 5369);
    setUtcToLocalOffsetValid(false);
    QVERIFY(!isLocalTimeZoneUsed());
    QCOMPARE(utcToLocalOffsetSeconds(), 0);
    QVERIFY(isLocalTimeOffsetReceived());
    QCOMPARE(iso(currentLocalDateTime()), QString("2024-03-05T11:00:00 local"));
}

void TestApplicationClock::utcStringInEnglish()
{
    // What a plain QDateTime::toString gives on this computer.
    QVERIFY(startOfTest.toString("MMM") != "Mar");
    QCOMPARE(currentUtcDateTimeString("ddd dd MMM yyyy hh:mm:ss"), QString("Tue 05 Mar 2024 10:00:00"));
    QCOMPARE(currentUtcDateTimeString("MMMM"), QString("March"));
}

// An offset of 0 ends in plain "UTC", without "+00:00". The month name follows the locale passed
// in: the English rows hold although the system's locale is German.
void TestApplicationClock::formatWithUtcOffsetEndings_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    const QLocale english(QLocale::English);
    const QLocale german(QLocale::German);
    QTest::newRow("+3600") << 3600 << english << "05 Mar 2024 11:00 UTC+01:00";
    QTest::newRow("-5400") << -5400 << english << "05 Mar 2024 08:30 UTC-01:30";
    QTest::newRow("0") << 0 << english << "05 Mar 2024 10:00 UTC";
    QTest::newRow("+19800") << 19800 << english << "05 Mar 2024 15:30 UTC+05:30";
    QTest::newRow("-36000") << -36000 << english << "05 Mar 2024 00:00 UTC-10:00";
    QTest::newRow("+45900") << 45900 << english << "05 Mar 2024 22:45 UTC+12:45";
    QTest::newRow("given locale") << 3600 << german << QString::fromUtf8("05 M\u00e4rz 2024 11:00 UTC+01:00");
}

void TestApplicationClock::formatWithUtcOffsetEndings()
{
    QFETCH(int, offset);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(formatWithUtcOffset(startOfTest.toOffsetFromUtc(offset), "dd MMM yyyy hh:mm", locale), text);
}

// The watchdog, the raw-data logger and pool threads read the clock while the GUI thread sets it.
void TestApplicationClock::readFromAnotherThreadWhileUpdated()
{
    resetCorrection();
    // Corrections whose upper and lower 32 bits both differ: a torn read would show a third value.
    const qint64 far = (qint64(1) << 32) + 1;
    // 0 is what resetCorrection leaves, seen until the first update. Halves of far and -far mixed
    // would give a value such as 8589934591, which is not in the set.
    const QSet<qint64> written = {0, far, -far};
    const QSet<int> offsets = {0, 3600, -5400};

    std::atomic<bool> started{false};
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> faults{0};
    std::thread reader([&] {
        while (!stop.load()) {
            const qint64 correction = utcCorrectionSeconds();
            // The fake clock stands still during this test, so the difference is exactly the
            // correction that was applied.
            const qint64 shown = fakeNow().secsTo(currentCorrectedUtcDateTime());
            const int offset = utcToLocalOffsetSeconds();
            const QDateTime local = currentLocalOrUtcDateTime();
            if (!written.contains(correction) || !written.contains(shown) || !offsets.contains(offset)
                || !local.isValid() || currentUtcDateTimeString("yyyy").isEmpty())
                ++faults;
            ++reads;
            started.store(true);
        }
    });
    // Waits for one full round of the reader, so that the updates do not all run before it has
    // begun.
    while (!started.load())
        std::this_thread::yield();

    // Each update moves the correction and the offset by far more than 30 s, so both are taken
    // every time. Every fourth round switches local time off and so clears the offset, which is
    // why 0 is among the expected offsets.
    for (int i = 0; i < 20000; ++i) {
        QVERIFY(updateUtcCorrection(now().addSecs(i % 2 ? far : -far), i % 3 == 0));
        setUtcCorrectionValid(i % 2);
        QVERIFY(setUtcToLocalOffsetSeconds(i % 2 ? 3600 : -5400));
        setUtcToLocalOffsetValid(i % 4 != 0);
    }
    stop.store(true);
    reader.join();

    QCOMPARE(faults.load(), 0);
    QVERIFY(reads.load() > 0);
    // The last round, 19999, is odd and stores far.
    QCOMPARE(utcCorrectionSeconds(), far);
}

void TestApplicationClock::cleanupTestCase()
{
    setSystemUtcClock(nullptr);
    // far is still stored and in use here; without this the drift would be over four thousand
    // million seconds.
    setUtcCorrectionValid(false);
    const qint64 drift = QDateTime::currentDateTimeUtc().secsTo(currentUtcDateTime());
    QVERIFY(qAbs(drift) <= 1);
}

// In TZ the sign counts westwards, so CET-1 is one hour east of UTC. Summer time starts on the
// last Sunday of March, so 5 March is still at 3600 s.
int main(int argc, char** argv)
{
    // Before Qt reads the environment: a computer in central Europe with a German locale.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    TestApplicationClock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationclock.moc"
