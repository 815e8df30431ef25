/*
 * Feeds pings and refresh ticks to a fresh HubFixture and compares what the hub does with expected
 * values. Results are read in two ways: the head indices of a channel's seven column buffers show
 * which ranges took a column, and the fixture's event list shows which receivers were told, in
 * order. Time is driven by hand through HubFixture::now, a fixed UTC clock and direct tick calls,
 * so nothing here waits on a real timer. The settings object and HubFixture::now outlive a single
 * test, so init() restores the settings and the tests that measure gaps set the time themselves.
 */
#include <QtTest>

#include "HubFixture.h"
#include "NamedChild.h"
#include "core/ApplicationClock.h"
#include "core/PacedAction.h"
#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "echogram/EchosounderDataBuffer.h"

using namespace EchoTestData;

// The echo hub on the two-channel control unit: thinning into the seven ranges, the roads of raw,
// filtered and echogram pings, gap filling, refresh columns and history sampling.
class TestMultipleESTransducersBuffer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Qt Test pairs a test with its table by name: the slot with the suffix _data runs first, and
    // the test then runs once for each row. Renaming one of the two alone breaks the pairing.
    void thinning_data();
    void thinning();
    void counterReturnsToZeroAfter144();
    void unknownBuffers();
    void rawPings_data();
    void rawPings();
    void repeatedRawTimeIsDropped();
    void filteredPingsOnlyReachTheScope();
    void echogramPing();
    void pingsWithoutBuffersAreDropped_data();
    void pingsWithoutBuffersAreDropped();
    void gapFilling_data();
    void gapFilling();
    void longGapCatchesUpOneBufferWidth_data();
    void longGapCatchesUpOneBufferWidth();
    void refreshColumns();
    void historyEveryTenthPing();
    void boundTakenInSteps_data();
    void boundTakenInSteps();

private:
    // Fetched from the ESDataClass singleton in initTestCase() and not deleted here. A value
    // changed through it stays in force for later tests until init() resets it.
    ESSetup* setup = nullptr;
};

namespace {
// A plain function, because the clock is installed as a function pointer. Its value appears in
// refresh records as "05-03-2024,09-07-08-250".
QDateTime fixedUtc()
{
    return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 8, 250), Qt::UTC);
}
} // namespace

void TestMultipleESTransducersBuffer::initTestCase()
{
    setup = ESDataClass::instance()->getSetup();
    setSystemUtcClock(&fixedUtc);
    setUtcCorrectionValid(true);
}

// Runs before each test row, not just once per test. Without it the speed of 1.1 from gapFilling()
// or the logging value 0 from rawPings() would leak into the rows that follow.
void TestMultipleESTransducersBuffer::init()
{
    setup->getDiagnosticsSetup()->setSimulationSpeed(1.0);
    setup->getTestScreenSetup()->setLoggingToDisk(1);
}

void TestMultipleESTransducersBuffer::thinning_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("range");
    // Columns added to "5 min", "10 min", "15 min", "30 min", "1 hr", "12 hr", "24 hr".
    QTest::addColumn<QList<int>>("columns");
    // The range column is the longest range that takes the n-th ping. With 600 columns and one
    // ping a second, "5 min" needs two columns per ping, "10 min" one, "15 min" two pings out of
    // three (here 1 and 3 but not 2), "30 min" every 3rd, "1 hr" every 6th, "12 hr" every 72nd and
    // "24 hr" every 144th, since 600 * 144 s is 86400 s.
    QTest::newRow("1") << 1 << 15 << QList<int>{2, 1, 1, 0, 0, 0, 0};
    QTest::newRow("2") << 2 << 10 << QList<int>{2, 1, 0, 0, 0, 0, 0};
    QTest::newRow("3") << 3 << 30 << QList<int>{2, 1, 1, 1, 0, 0, 0};
    QTest::newRow("6") << 6 << 60 << QList<int>{2, 1, 1, 1, 1, 0, 0};
    QTest::newRow("72") << 72 << 720 << QList<int>{2, 1, 1, 1, 1, 1, 0};
    QTest::newRow("144") << 144 << 1440 << QList<int>{2, 1, 1, 1, 1, 1, 1};
}

void TestMultipleESTransducersBuffer::thinning()
{
    QFETCH(int, n);
    HubFixture f;
    const QByteArray ping = samples(3);
    const auto* data = reinterpret_cast<const unsigned char*>(ping.constData());
    // Sends n - 1 pings first, so that the one measured below is the n-th since the hub was
    // created.
    for (int i = 1; i < n; ++i) {
        QString info = record();
        f.hub.distributePing(1, data, info);
    }
    const QList<int> before = f.heads(1);
    const QList<int> otherChannel = f.heads(0);
    // The ping's own text is read once for all its buffers: each that takes a column holds its depth and range.
    QString info = record("14-22-08-125", "42.5", "250") + ",Set_Mark";
    QTEST(f.hub.distributePing(1, data, info), "range");
    QList<int> added;
    const QList<int> after = f.heads(1);
    int index = 0;
    // The names must stand in the same order as the entries of heads(), because index links the
    // two lists.
    for (const char* name : {"5 min", "10 min", "15 min", "30 min", "1 hr", "12 hr", "24 hr"}) {
        // Heads run round a ring of 600 columns; adding 600 before the modulo keeps the difference
        // positive if a head has wrapped.
        added << (after.at(index) - before.at(index) + 600) % 600;
        const EchosounderDataBuffer* buffer = f.hub.getBuffer(1, name);
        // Compares two truth values, so it fails both ways: when a buffer took a column without
        // the new depth and range, and when one that took none shows both of them.
        QCOMPARE(buffer->getNewestDepth() == 42.5f && buffer->getNewestRange() == 250.0, added.last() > 0);
        ++index;
    }
    QTEST(added, "columns");
    QCOMPARE(f.heads(0), otherChannel);
    QVERIFY(f.events.isEmpty());
}

void TestMultipleESTransducersBuffer::counterReturnsToZeroAfter144()
{
    HubFixture f;
    const QByteArray ping = samples(3);
    const auto* data = reinterpret_cast<const unsigned char*>(ping.constData());
    QString info;
    // Ends on the 144th ping, the last of a full cycle. The 145th must then act like the 1st:
    // range 15 and columns in the three shortest ranges only. The "5 min" head stands at 145 * 2 =
    // 290, still short of a wrap.
    for (int i = 1; i <= 144; ++i) {
        info = record();
        f.hub.distributePing(0, data, info);
    }
    const QList<int> before = f.heads(0);
    info = record();
    QCOMPARE(f.hub.distributePing(0, data, info), 15);
    QCOMPARE(f.heads(0), QList<int>({before[0] + 2, before[1] + 1, before[2] + 1, before[3], before[4], before[5], before[6]}));
    QCOMPARE(f.heads(0).at(0), 290);
}

void TestMultipleESTransducersBuffer::unknownBuffers()
{
    HubFixture f;
    // An unknown range name or a channel outside 0 and 1 yields a null pointer, so callers have to
    // check before use.
    QVERIFY(!f.hub.getBuffer(0, "2 hr"));
    QVERIFY(!f.hub.getBuffer(2, "5 min"));
    QVERIFY(!f.hub.getBuffer(-1, "5 min"));
    QVERIFY(f.hub.getBuffer(1, "24 hr"));
    QVERIFY(f.hub.getBuffer(0, "5 min") != f.hub.getBuffer(1, "5 min"));
    QCOMPARE(f.hub.getBuffer(0, "1 hr")->getBufferSize(), 600);
    QCOMPARE(f.hub.getBuffer(0, "1 hr")->getSamplesPerColumn(), 500);
    QCOMPARE(MultipleES_TransducersBuffer::getTotalBufferSize(), 600);
    QVERIFY(NAMED_CHILD(QTimer, &f.hub, "refreshTimer")->isActive());
    QCOMPARE(NAMED_CHILD(QTimer, &f.hub, "refreshTimer")->interval(), 1200);
}

void TestMultipleESTransducersBuffer::rawPings_data()
{
    QTest::addColumn<int>("loggingToDisk");
    QTest::addColumn<QStringList>("events");
    const QString rec = record() + ",Set_Mark";
    const QString scope = "rawScope(500 bytes of 4," + rec + ",1)";
    // The setting reads the other way round from its name: 0 makes the logger receive raw pings, 1
    // keeps it out. With logging on, the logger is served before the scope.
    QTest::newRow("logging on") << 0 << QStringList{"logger(500 bytes of 4," + rec + ",1)", scope};
    QTest::newRow("logging off") << 1 << QStringList{scope};
}

void TestMultipleESTransducersBuffer::rawPings()
{
    QFETCH(int, loggingToDisk);
    setup->getTestScreenSetup()->setLoggingToDisk(loggingToDisk);
    HubFixture f;
    f.ping("Raw", 1, record() + ",Set_Mark", 500, 4);
    QTEST(f.events, "events");
    QCOMPARE(f.heads(1), QList<int>({0, 0, 0, 0, 0, 0, 0}));
}

void TestMultipleESTransducersBuffer::repeatedRawTimeIsDropped()
{
    HubFixture f;
    f.ping("Raw", 0, record("10-00-00-000"));
    // The last raw time is shared by both channels: channel 1 is dropped here because channel 0
    // has already brought the same time. One millisecond more is enough to be taken.
    f.ping("Raw", 1, record("10-00-00-000"));
    f.ping("Raw", 0, record("10-00-00-000"));
    QCOMPARE(f.events, QStringList({"rawScope(500 bytes of 1," + record("10-00-00-000") + ",0)"}));
    f.ping("Raw", 1, record("10-00-00-001"));
    QCOMPARE(f.events.size(), 2);
    // A time that does not parse counts as midnight; the first raw ping of the day after start is taken.
    f.ping("Raw", 1, record("garbage"));
    f.ping("Raw", 1, record("garbage"));
    QCOMPARE(f.events.size(), 3);
    QCOMPARE(f.heads(0), QList<int>({0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(f.heads(1), QList<int>({0, 0, 0, 0, 0, 0, 0}));
}

void TestMultipleESTransducersBuffer::filteredPingsOnlyReachTheScope()
{
    // Logging is switched on so that a filtered ping wrongly sent to the logger would show in the
    // events. The same record is sent twice because the repeated-time rule of raw pings does not
    // apply here.
    setup->getTestScreenSetup()->setLoggingToDisk(0);
    HubFixture f;
    f.ping("Fil", 0, record(), 500, 6);
    f.ping("Fil", 0, record(), 500, 6);
    QCOMPARE(f.events, QStringList({"filteredScope(500 bytes of 6," + record() + ",0)",
                                    "filteredScope(500 bytes of 6," + record() + ",0)"}));
    QCOMPARE(f.heads(0), QList<int>({0, 0, 0, 0, 0, 0, 0}));
}

void TestMultipleESTransducersBuffer::echogramPing()
{
    HubFixture f;
    // Sends 520 bytes although a column holds 500 samples: a longer ping is accepted, and the
    // column is filled up to its last index, 499. Column 599 is checked below to still hold the
    // 0xFF of an unused column.
    f.ping("Ech", 1, record("14-22-07-125", "42.5", "250") + ",Set_Mark", 520, 9);
    QCOMPARE(f.events, QStringList({"newData(1,15)"}));
    EchosounderDataBuffer* buffer = f.hub.getBuffer(1, "10 min");
    QCOMPARE(buffer->getHeadIndex(), 1);
    QCOMPARE(buffer->getNewestColumn()[0], uchar(9));
    QCOMPARE(buffer->getNewestColumn()[499], uchar(9));
    QCOMPARE(buffer->getColumn(599)[0], uchar(0xFF));
    QCOMPARE(buffer->getNewestDepth(), 42.5f);
    QCOMPARE(buffer->getNewestRange(), 250.0);
    QCOMPARE(f.heads(1), QList<int>({2, 1, 1, 0, 0, 0, 0}));
    QCOMPARE(f.heads(0), QList<int>({0, 0, 0, 0, 0, 0, 0}));
}

void TestMultipleESTransducersBuffer::pingsWithoutBuffersAreDropped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("size");
    QTest::newRow("channel -1") << "Ech" << -1 << 500;
    QTest::newRow("channel 2") << "Ech" << 2 << 500;
    QTest::newRow("raw of channel 2") << "Raw" << 2 << 500;
    // One byte short of the 500 samples of a column, the largest size that must still be refused.
    QTest::newRow("499 bytes") << "Ech" << 0 << 499;
    QTest::newRow("empty") << "Ech" << 1 << 0;
}

void TestMultipleESTransducersBuffer::pingsWithoutBuffersAreDropped()
{
    QFETCH(QString, kind);
    QFETCH(int, channel);
    QFETCH(int, size);
    HubFixture f;
    // Ten pings are enough to reach a history sample, so a dropped ping that was counted all the
    // same would show in the events.
    for (int i = 0; i < 10; ++i)
        f.ping(kind, channel, record(), size);
    QVERIFY(f.events.isEmpty());
    QCOMPARE(f.heads(0), QList<int>({0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(f.heads(1), QList<int>({0, 0, 0, 0, 0, 0, 0}));
}

void TestMultipleESTransducersBuffer::gapFilling_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<QList<int>>("pingTimes");
    // Columns added to "10 min" by each ping: 1 + repeats.
    QTest::addColumn<QList<int>>("columns");
    // The rows fit a running balance: each ping adds the time since the last one less 1000 ms, and
    // a repeat costs 1000 ms while the balance is above 1000. At 2500 ms it is 1500, so one repeat
    // leaves 500; at 5000 ms it is 2000, so one repeat leaves 1000, which is not enough for
    // another.
    QTest::newRow("2500 ms apart") << 1.0 << QList<int>{0, 2500, 5000} << QList<int>{1, 2, 2};
    QTest::newRow("fast pings are paid back first") << 1.0 << QList<int>{0, 500, 1000, 3500} << QList<int>{1, 1, 1, 1};
    QTest::newRow("long gap") << 1.0 << QList<int>{0, 4000} << QList<int>{1, 3};
    // However many pings come faster than one a second, the balance pays back one column at most.
    QList<int> fastThenSlow;
    for (int t = 0; t < 50; ++t)
        fastThenSlow << t;
    // The debt stops at -1000 ms. A gap of 3001 ms adds 2001, giving 1001, just over the limit, so
    // exactly one repeat follows; with 3000 ms there would be none.
    fastThenSlow << 49 + 3001;
    QList<int> oneEachThenARepeat = QVector<int>(50, 1).toList();
    oneEachThenARepeat << 2;
    QTest::newRow("50 pings 1 ms apart, then 3001 ms") << 1.0 << fastThenSlow << oneEachThenARepeat;
    // At this speed gaps are not filled at all: even the 4000 ms before the last ping add no
    // repeat.
    QTest::newRow("simulation speed 1.1") << 1.1 << QList<int>{0, 2500, 5000, 9000} << QList<int>{1, 1, 1, 1};
}

void TestMultipleESTransducersBuffer::gapFilling()
{
    QFETCH(double, speed);
    QFETCH(QList<int>, pingTimes);
    QFETCH(QList<int>, columns);
    setup->getDiagnosticsSetup()->setSimulationSpeed(speed);
    HubFixture f;
    QList<int> added;
    for (int t : pingTimes) {
        HubFixture::now = 100000 + t;
        const int before = f.heads(0).at(1);
        f.events.clear();
        f.ping("Ech", 0);
        added << f.heads(0).at(1) - before;
        // Every column added to "10 min" is announced by its own newData, repeats included.
        QCOMPARE(f.events.filter("newData").size(), added.last());
    }
    QCOMPARE(added, columns);
    QCOMPARE(f.heads(1), QList<int>({0, 0, 0, 0, 0, 0, 0}));
}

void TestMultipleESTransducersBuffer::longGapCatchesUpOneBufferWidth_data()
{
    QTest::addColumn<qint64>("gapMs");
    QTest::addColumn<int>("columns");
    QTest::newRow("10 s") << qint64(10000) << 9;
    // The balance is 600000 ms, which gives 599 repeats plus the ping itself. A day would need far
    // more, so the cap of 600 repeats applies and 601 columns result.
    QTest::newRow("601 s") << qint64(601000) << 600;
    QTest::newRow("a day") << qint64(86400000) << 601;
    QTest::newRow("beyond the int range") << qint64(3000000000) << 601;
    // Time running backwards must add just the ping itself, and the debt it leaves must not upset
    // the ping that follows.
    QTest::newRow("clock set back") << qint64(-5000) << 1;
}

// After a gap a ping is repeated for each second missed, at most one buffer width (600) of copies; the
// balance then left is at most one column, so the next ping a second later is not repeated.
void TestMultipleESTransducersBuffer::longGapCatchesUpOneBufferWidth()
{
    QFETCH(qint64, gapMs);
    HubFixture f;
    HubFixture::now = 100000;
    f.ping("Ech", 0);
    f.events.clear();
    HubFixture::now += gapMs;
    f.ping("Ech", 0);
    // Counts events instead of head positions, because 601 columns move a head of a 600-column
    // ring by only 1.
    QTEST(int(f.events.filter("newData").size()), "columns");
    f.events.clear();
    HubFixture::now += 1000;
    f.ping("Ech", 0);
    QCOMPARE(f.events.filter("newData").size(), 1);
}

void TestMultipleESTransducersBuffer::refreshColumns()
{
    HubFixture f;
    f.ping("Ech", 1, record(), 500, 7);
    f.events.clear();
    f.refreshTick();
    f.refreshTick();
    QVERIFY(f.events.isEmpty());
    // The third tick is the first to write blank columns. It is channel 0's 1st column, giving
    // range 15, but channel 1's 2nd after its ping, giving range 10, so refresh columns advance
    // the thinning counter as pings do.
    f.refreshTick();
    // Both channels had no echogram ping for two periods; the application clock gives the record's time.
    QCOMPARE(f.events, QStringList({"newData(0,15)", "newData(1,10)"}));
    for (int channel : {0, 1}) {
        EchosounderDataBuffer* buffer = f.hub.getBuffer(channel, "5 min");
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer->getNewestColumn()), 500), QByteArray(500, char(0xFF)));
        QCOMPARE(buffer->getNewestDepth(), -100.0f);
        QCOMPARE(buffer->getNewestRange(), 0.0);
    }
    f.events.clear();
    f.refreshTick();
    f.refreshTick();
    QVERIFY(f.events.isEmpty());
    // A ping on channel 0 restarts its wait only; channel 1 stays idle and gets its 3rd column,
    // range 30, on the next tick.
    f.ping("Ech", 0);
    f.events.clear();
    f.refreshTick();
    QCOMPARE(f.events, QStringList({"newData(1,30)"}));
}

void TestMultipleESTransducersBuffer::historyEveryTenthPing()
{
    HubFixture f;
    for (int i = 0; i < 8; ++i) {
        HubFixture::now = 1000 * i;
        f.ping("Ech", 1, record("00-00-00-00" + QString::number(i)) + ",Set_Mark");
    }
    QVERIFY(f.events.filter("history").isEmpty());
    // The 9th ping comes 2500 ms later and is repeated: ping and repeat are the 9th and 10th.
    HubFixture::now = 9500;
    f.ping("Ech", 1, record("00-00-02-500") + ",Set_Mark");
    QCOMPARE(f.events.filter("history"), QStringList({"history(" + record("00-00-02-500") + ",Set_Mark,1)"}));
    // Refresh columns count as well: both channels get their 10th on the 30th tick.
    f.events.clear();
    // An idle channel gets a blank column on every third tick, so the 10th falls on tick 30.
    // Channel 1 starts again from zero because its history sample has just been taken.
    for (int tick = 0; tick < 29; ++tick)
        f.refreshTick();
    QVERIFY(f.events.filter("history").isEmpty());
    f.refreshTick();
    QCOMPARE(f.events.filter("history"),
             QStringList({"history(05-03-2024,09-07-08-250,-100,-100,-100,0,0,0,0,0,0,0)",
                          "history(05-03-2024,09-07-08-250,-100,-100,-100,0,0,0,0,0,0,1)"}));
}

void TestMultipleESTransducersBuffer::boundTakenInSteps_data()
{
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("lockedForOneStep");
    QTest::addColumn<int>("steps");

    // Fourteen buffers of 600 columns, five steps of at most 128 columns each.
    QTest::newRow("started once the window shows") << true << false << 70;
    QTest::newRow("started on its own") << false << false << 70;
    QTest::newRow("a buffer a renderer holds is tried again") << true << true << 71;
}

void TestMultipleESTransducersBuffer::boundTakenInSteps()
{
    QFETCH(bool, windowShown);
    QFETCH(bool, lockedForOneStep);
    QFETCH(int, steps);

    HubFixture f;
    QTimer* pass = NAMED_CHILD(QTimer, &f.hub, "boundTimer");
    QVERIFY(pass->isActive());
    QCOMPARE(pass->interval(), MultipleES_TransducersBuffer::boundOwnStartMs);
    // Before this call the pass waits for its own, separate start delay; the call moves it to the
    // frame interval. Without the call, the first step makes that change itself.
    if (windowShown) {
        f.hub.takeBoundInSteps();
        QVERIFY(pass->isActive());
        QCOMPARE(pass->interval(), PacedAction::frameIntervalMs);
    }
    EchosounderDataBuffer* first = f.hub.getBuffer(0, "5 min");
    if (lockedForOneStep)
        first->lock();
    int taken = 0;
    // The limit of 1000 ends the loop if the pass never stops its timer; the count check then
    // fails instead of the test hanging.
    while (pass->isActive() && taken < 1000) {
        // Called by name, so the compiler does not notice if the slot is renamed.
        QMetaObject::invokeMethod(&f.hub, "takeNextBoundStep", Qt::DirectConnection);
        QCOMPARE(pass->interval(), PacedAction::frameIntervalMs);
        if (taken++ == 0 && lockedForOneStep)
            first->unlock();
    }
    QCOMPARE(taken, steps);
    for (int channel = 0; channel < 2; ++channel) {
        for (const char* name : {"5 min", "10 min", "15 min", "30 min", "1 hr", "12 hr", "24 hr"})
            QVERIFY2(f.hub.getBuffer(channel, name)->takeBoundStep(0), name);
    }
    // Once ended, the pass does not start again.
    f.hub.takeBoundInSteps();
    QVERIFY(!pass->isActive());
}

QTEST_MAIN(TestMultipleESTransducersBuffer)
#include "tst_multipleestransducersbuffer.moc"
