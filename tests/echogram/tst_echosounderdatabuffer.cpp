/*
 * Checks a ring buffer in which each ping takes one slot of samples, a depth and a parsed record.
 * The head counts up from 0 while slots fill downwards: in a ring of 600, the newest ping is in
 * slot 599 minus the head. Reading goes the other way, from the newest slot up and around the end,
 * in runs of neighbouring columns with the same range. A depth of -1000 stands for a slot no ping
 * has reached, -100 for a ping without a readable depth. The later tests take the buffer's memory
 * in steps while pings, and in one case a reader, use it.
 */
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>

#include "EchoTestData.h"
#include "ResidentMemory.h"
#include "echogram/EchosounderDataBuffer.h"
#include "logging/ESHistoryPoint.h"
#include "../logging/PingRecordConversion.h"

using PingRecordConversion::historyPointOf;

using namespace EchoTestData;

// The ring of echo columns of one channel and time range: append order, depths, run iteration and the
// lock shared by the writer and the renderers.
class TestEchosounderDataBuffer : public QObject
{
    Q_OBJECT
private slots:
    void newBuffer();
    void appendMovesHeadOneSlotDown();
    void depthOffsetsWrap();
    void setMarkIsRemoved();
    void depthFromRecord_data();
    void depthFromRecord();
    void runIteration_data();
    void runIteration();
    void resetAfterEarlyStopStartsAtNewest();
    void writerBlocksWhileReaderHoldsLock();
    void appendDuringOpenIterationIsDropped();
    void reusedSlotKeepsFields_data();
    void reusedSlotKeepsFields();
    void neverWrittenSlots_data();
    void neverWrittenSlots();
    void slotsPassedByASetHeadStayEmpty();
    void boundStepsKeepEveryPing_data();
    void boundStepsKeepEveryPing();
    void boundStepGivesWayToAHeldLock();
    void boundTakenUnderAPingStream();
    void memoryTakenByStepsNotWhenMade();
};

namespace {

// Range comes before depth here, while record() takes the depth first.
void append(EchosounderDataBuffer& buffer, int value, const QString& range = "500", const QString& depth = "12.3")
{
    const QByteArray ping = samples(value);
    // addColumn takes the text by reference and may change it, so it needs a variable of its own
    // for each ping.
    QString info = record("14-22-07-125", depth, range);
    buffer.addColumn(reinterpret_cast<const unsigned char*>(ping.constData()), info);
}

} // namespace

void TestEchosounderDataBuffer::newBuffer()
{
    EchosounderDataBuffer buffer(600, 500);
    QCOMPARE(buffer.getNewestDepth(), -1000.0f);
    QCOMPARE(buffer.getHeadIndex(), 0);
    // Before the first ping the newest column is slot 599, which is also the last slot a full
    // round reaches.
    QCOMPARE(buffer.getNewestColumn(), buffer.getColumn(599));
    QCOMPARE(buffer.getDepths().size(), 600);
    QCOMPARE(buffer.getRawData()[0], uchar(0xFF));
    QCOMPARE(buffer.getRawData()[600 * 500 - 1], uchar(0xFF));
    QCOMPARE(buffer.getNewestRange(), 0.0);
}

void TestEchosounderDataBuffer::appendMovesHeadOneSlotDown()
{
    EchosounderDataBuffer buffer(600, 500);
    append(buffer, 7);
    QCOMPARE(buffer.getHeadIndex(), 1);
    QCOMPARE(buffer.getNewestColumn(), buffer.getColumn(598));
    QCOMPARE(buffer.getColumn(598)[0], uchar(7));
    QCOMPARE(buffer.getColumn(598)[499], uchar(7));
    QCOMPARE(buffer.getColumn(599)[0], uchar(0xFF));
    QCOMPARE(buffer.getNewestDepth(), 12.3f);
    QCOMPARE(buffer.getNewestRange(), 500.0);
    // With the ping above this makes 600: the head wraps to 0 and the last ping lands in slot 599,
    // the one slot not yet written.
    for (int i = 1; i < 600; ++i)
        append(buffer, i % 250);
    QCOMPARE(buffer.getHeadIndex(), 0);
    QCOMPARE(buffer.getNewestColumn(), buffer.getColumn(599));
    QCOMPARE(buffer.getColumn(599)[0], uchar(599 % 250));
}

void TestEchosounderDataBuffer::depthOffsetsWrap()
{
    EchosounderDataBuffer buffer(600, 500);
    QCOMPARE(buffer.wrapIndex(-1), 599);
    QCOMPARE(buffer.wrapIndex(600), 0);
    // More than one whole turn below zero still wraps: -601 + 1200 = 599.
    QCOMPARE(buffer.wrapIndex(-601), 599);
    // Position p lies in slot 599 - p, so offset -1 wraps to position 599 and slot 0.
    buffer.getDepths()[0] = 3.0f;   // logical position 599
    buffer.getDepths()[598] = 4.0f; // logical position 1
    QCOMPARE(buffer.getDepthAt(-1), 3.0f);
    QCOMPARE(buffer.getDepthAt(1), 4.0f);
    append(buffer, 1, "500", "10");
    append(buffer, 1, "500", "20");
    float older = 0, previous = 0, newest = 0;
    buffer.getLastThreeDepths(older, previous, newest);
    // Two pings fill positions 1 and 2. The third depth back comes from position 0, which is slot
    // 599 and has never been written.
    QCOMPARE(older, -1000.0f);
    QCOMPARE(previous, 10.0f);
    QCOMPARE(newest, 20.0f);
}

void TestEchosounderDataBuffer::setMarkIsRemoved()
{
    EchosounderDataBuffer buffer(600, 500);
    const QByteArray ping = samples(1);
    // Left in, the mark would take the place of the depth field.
    QString info = "05-03-2019,14-22-07-125,Set_Mark,12.5,Set_Mark";
    buffer.addColumn(reinterpret_cast<const unsigned char*>(ping.constData()), info);
    // Both marks are gone, each with its comma, and the caller's own string shows it.
    QCOMPARE(info, QString("05-03-2019,14-22-07-125,12.5"));
    QCOMPARE(buffer.getNewestDepth(), 12.5f);
}

void TestEchosounderDataBuffer::depthFromRecord_data()
{
    QTest::addColumn<QString>("depthField");
    QTest::addColumn<float>("depth");
    QTest::newRow("depth") << "12.5" << 12.5f;
    QTest::newRow("empty") << "" << -100.0f;
    QTest::newRow("unreadable") << "n/a" << -100.0f;
}

void TestEchosounderDataBuffer::depthFromRecord()
{
    QFETCH(QString, depthField);
    EchosounderDataBuffer buffer(600, 500);
    // The earlier ping has a proper depth, so a -100 afterwards shows that an unusable field does
    // not fall back on the ping before.
    append(buffer, 1, "500", "33");
    append(buffer, 1, "500", depthField);
    QTEST(buffer.getNewestDepth(), "depth");
}

void TestEchosounderDataBuffer::runIteration_data()
{
    QTest::addColumn<int>("maxColumns");
    QTest::addColumn<int>("maxRun");
    QTest::addColumn<int>("newestSlot");
    QTest::addColumn<int>("changedSlot"); // slot whose range differs, -1 for none
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("counts");

    // With maxColumns 0 the whole ring is read and the run limit has no effect: 7 is passed, yet
    // the first run has 595 columns. A run is one stretch of memory, so it must end at slot 599
    // and a second one starts at slot 0.
    QTest::newRow("all slots, two runs around the wrap") << 0 << 7 << 5 << -1 << QList<int>{5, 0} << QList<int>{595, 5};
    QTest::newRow("newest at slot 0, one run") << 0 << 0 << 0 << -1 << QList<int>{0} << QList<int>{600};
    // Slots 5 to 299 make 295 columns, slot 300 stands alone, 301 to 599 make 299, and 0 to 4 the
    // last 5: together 600.
    QTest::newRow("range change ends a run") << 0 << 0 << 5 << 300 << QList<int>{5, 300, 301, 0}
                                             << QList<int>{295, 1, 299, 5};
    // The total of 20 cuts the third run to 4, since 8 + 8 are already given out.
    QTest::newRow("length limit") << 20 << 8 << 5 << -1 << QList<int>{5, 13, 21} << QList<int>{8, 8, 4};
}

void TestEchosounderDataBuffer::runIteration()
{
    QFETCH(int, maxColumns);
    QFETCH(int, maxRun);
    QFETCH(int, newestSlot);
    QFETCH(int, changedSlot);
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, counts);

    EchosounderDataBuffer buffer(600, 500);
    // Ping i goes to slot 598 - i, wrapped. For newest slot 5 that takes 1194 pings, the last with
    // i = 1193: 598 - 1193 = -595, which wraps to 5. The count is never below 600, so every slot
    // is written.
    for (int i = 0; i < 600 + 599 - newestSlot; ++i)
        append(buffer, 1, buffer.wrapIndex(598 - i) == changedSlot ? "250" : "500");
    QCOMPARE(buffer.getNewestColumn(), buffer.getColumn(newestSlot));

    QList<int> gotStarts, gotCounts;
    bool more = true;
    // The cap ends the loop if the iteration never reports its end.
    while (more && gotStarts.size() < 1000) {
        unsigned char* data = nullptr;
        int count = 0;
        float range = 0;
        more = buffer.getNextRun(&data, &count, &range, maxColumns, maxRun);
        // The run's pointer leads to its first column; at 500 samples a column, the distance from
        // the start of the data gives the slot.
        const int slot = int((data - buffer.getRawData()) / 500);
        gotStarts << slot;
        gotCounts << count;
        QCOMPARE(range, slot == changedSlot ? 250.0f : 500.0f);
    }
    QCOMPARE(gotStarts, starts);
    QCOMPARE(gotCounts, counts);
    buffer.resetRunIterator();
}

void TestEchosounderDataBuffer::resetAfterEarlyStopStartsAtNewest()
{
    EchosounderDataBuffer buffer(600, 500);
    for (int i = 0; i < 10; ++i)
        append(buffer, i);
    unsigned char* data = nullptr;
    int count = 0;
    float range = 0;
    // One-column runs over the whole buffer, newest first: the 600th call ends the iteration.
    for (int call = 1; call <= 600; ++call) {
        const bool more = buffer.getNextRun(&data, &count, &range, 600, -1);
        QCOMPARE(count, 1);
        // Ten pings put the newest in slot 589. Call 1 gives 589, call 12 wraps to slot 0, and
        // call 600 ends at 588.
        QCOMPARE(data, buffer.getColumn(buffer.wrapIndex(588 + call)));
        QCOMPARE(more, call < 600);
    }
    // An iteration that ran to its end starts over by itself: these two calls give slots 589 and
    // 590. Only one that is left early needs the reset.
    buffer.getNextRun(&data, &count, &range, 600, -1);
    buffer.getNextRun(&data, &count, &range, 600, -1);
    QCOMPARE(data, buffer.getColumn(590));
    buffer.resetRunIterator();
    buffer.getNextRun(&data, &count, &range, 600, -1);
    QCOMPARE(data, buffer.getNewestColumn());
    buffer.resetRunIterator();
}

void TestEchosounderDataBuffer::writerBlocksWhileReaderHoldsLock()
{
    EchosounderDataBuffer buffer(600, 500);
    buffer.lock();
    QSemaphore appended;
    // The function refers to locals of this test, so the thread must be waited for before they go
    // out of scope.
    QThread* writer = QThread::create([&] {
        append(buffer, 9);
        appended.release();
    });
    writer->start();
    // The writer announces itself before it waits; it cannot finish while the lock is held.
    while (!buffer.isWriterWaiting())
        QThread::yieldCurrentThread();
    QVERIFY(!appended.tryAcquire());
    QCOMPARE(buffer.getHeadIndex(), 0);
    QVERIFY(buffer.isWriterWaiting());
    buffer.unlock();
    // Once the append has returned, the waiting flag must be down again and the ping must be in.
    appended.acquire();
    QVERIFY(!buffer.isWriterWaiting());
    writer->wait();
    delete writer;
    QCOMPARE(buffer.getHeadIndex(), 1);
    QCOMPARE(buffer.getNewestColumn()[0], uchar(9));
}

void TestEchosounderDataBuffer::appendDuringOpenIterationIsDropped()
{
    EchosounderDataBuffer buffer(600, 500);
    append(buffer, 1, "500", "5");
    unsigned char* data = nullptr;
    int count = 0;
    float range = 0;
    // More runs follow, so the iteration stays open after this call.
    QVERIFY(buffer.getNextRun(&data, &count, &range, 600, -1));
    // The append comes from the thread that iterates and returns without waiting. The ping is
    // dropped, not kept for later, so it has to be sent again after the reset.
    append(buffer, 2, "500", "6");
    QCOMPARE(buffer.getHeadIndex(), 1);
    QCOMPARE(buffer.getNewestColumn()[0], uchar(1));
    QCOMPARE(buffer.getNewestDepth(), 5.0f);
    // Slot 597 is where the second ping would have gone.
    QCOMPARE(buffer.getColumn(597)[0], uchar(0xFF));
    buffer.resetRunIterator();
    append(buffer, 2, "500", "6");
    QCOMPARE(buffer.getHeadIndex(), 2);
    QCOMPARE(buffer.getNewestDepth(), 6.0f);
}

void TestEchosounderDataBuffer::reusedSlotKeepsFields_data()
{
    QTest::addColumn<bool>("reused");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("depth");
    QTest::addColumn<float>("range");

    const QString head = "06-03-2019,08-00-00-000,";
    // A reused slot held a ping at 33 m with range 500; a new slot held nothing.
    QTest::newRow("complete text") << true << record("08-00-00-000", "42.5", "250") << 42.5f << 250.0f;
    // Range and depth differ here: a missing range leaves the slot's earlier one in place, while
    // an empty depth field turns into -100.
    QTest::newRow("empty range keeps the earlier range") << true << record("08-00-00-000", "42.5", "") << 42.5f
                                                         << 500.0f;
    // 12.5 is no readable range, although the same text is a valid depth.
    QTest::newRow("unreadable range keeps the earlier range") << true << record("08-00-00-000", "42.5", "12.5")
                                                              << 42.5f << 500.0f;
    QTest::newRow("text ends before the range") << true << head + "7.5" << 7.5f << 500.0f;
    QTest::newRow("empty depth") << true << record("08-00-00-000", "", "250") << -100.0f << 250.0f;
    QTest::newRow("unreadable depth") << true << record("08-00-00-000", "x", "250") << -100.0f << 250.0f;
    // Nothing reaches the figures: the earlier ping's depth counts as the new ping's.
    QTest::newRow("date and time only") << true << "06-03-2019,08-00-00-000" << 33.0f << 500.0f;
    QTest::newRow("date, time and a final comma") << true << head << 33.0f << 500.0f;
    QTest::newRow("empty text") << true << "" << 33.0f << 500.0f;
    QTest::newRow("refresh column") << true << head + "-100,-100,-100,0,0,0,0,0,0" << -100.0f << 0.0f;
    QTest::newRow("new slot, complete text") << false << record("08-00-00-000", "42.5", "250") << 42.5f << 250.0f;
    QTest::newRow("new slot, empty range") << false << record("08-00-00-000", "42.5", "") << 42.5f << 0.0f;
    // Without any figures a new slot gets depth -100, not the -1000 of a slot never written, so it
    // still counts as written.
    QTest::newRow("new slot, date and time only") << false << "06-03-2019,08-00-00-000" << -100.0f << 0.0f;
    QTest::newRow("new slot, empty text") << false << "" << -100.0f << 0.0f;
}

void TestEchosounderDataBuffer::reusedSlotKeepsFields()
{
    QFETCH(bool, reused);
    QFETCH(QString, text);
    QFETCH(float, depth);
    QFETCH(float, range);

    // Three slots: the fourth ping reuses the slot of the first. The slot's record reads as one record that
    // parsed both texts.
    EchosounderDataBuffer buffer(3, 4);
    // Parses the same texts in the same order as the reused slot does, which leaves the fields a
    // later text does not reach as they were.
    ESHistoryPoint expected;
    const QByteArray ping = samples(5, 4);
    const auto* data = reinterpret_cast<const unsigned char*>(ping.constData());
    if (reused) {
        for (int i = 0; i < 3; ++i) {
            // The three times differ, so a record taken from the wrong slot would not match.
            QString earlier = record("07-00-00-00" + QString::number(i), "33", "500");
            // Only the first of the three earlier pings shares a slot with the ping under test.
            if (i == 0) {
                QString copy = earlier;
                expected.deserialize(copy);
            }
            buffer.addColumn(data, earlier);
        }
    }
    // The copy is parsed here, so that addColumn receives the text exactly as the row gives it.
    QString copy = text;
    expected.deserialize(copy);
    buffer.addColumn(data, text);
    // In a ring of 3 the head is 1 after one ping and again after four, so both kinds of row end
    // in slot 1.
    const int newestSlot = 2 - buffer.getHeadIndex();
    QCOMPARE(historyPointOf(buffer.getRecord(newestSlot))->serializeWithoutLineBreaks(),
             expected.serializeWithoutLineBreaks());
    QCOMPARE(buffer.getNewestDepth(), depth);
    QCOMPARE(buffer.getNewestRange(), double(range));
    unsigned char* start = nullptr;
    int count = 0;
    // Starts at a value no row expects, so a range that was never set would show.
    float runRange = -1;
    buffer.getNextRun(&start, &count, &runRange, 1, 1);
    // The call above may leave the iteration open, which would make the buffer drop later pings.
    buffer.resetRunIterator();
    QCOMPARE(start, buffer.getNewestColumn());
    QCOMPARE(runRange, range);
}

void TestEchosounderDataBuffer::neverWrittenSlots_data()
{
    QTest::addColumn<int>("pings");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<float>>("ranges");

    // The never-written slots read as range 0, samples 0xFF and depth -1000.
    QTest::newRow("none") << 0 << QList<int>{599, 0} << QList<int>{1, 599} << QList<float>{0, 0};
    // The first ping goes to slot 598. Slot 599 still has range 0 and starts a run of its own, and
    // the wrap starts another with the remaining 598 slots.
    QTest::newRow("one") << 1 << QList<int>{598, 599, 0} << QList<int>{1, 1, 598} << QList<float>{500, 0, 0};
    QTest::newRow("ten") << 10 << QList<int>{589, 599, 0} << QList<int>{10, 1, 589} << QList<float>{500, 0, 0};
    // The 599th ping lands in slot 0, so the run of written slots does not wrap, and slot 599
    // alone is still empty.
    QTest::newRow("599") << 599 << QList<int>{0, 599} << QList<int>{599, 1} << QList<float>{500, 0};
    QTest::newRow("all") << 600 << QList<int>{599, 0} << QList<int>{1, 599} << QList<float>{500, 500};
}

void TestEchosounderDataBuffer::neverWrittenSlots()
{
    QFETCH(int, pings);
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, counts);
    QFETCH(QList<float>, ranges);

    EchosounderDataBuffer buffer(600, 500);
    for (int i = 0; i < pings; ++i)
        append(buffer, 3);
    for (int slot = 0; slot < 600; ++slot) {
        const int position = 599 - slot;
        // Ping n takes position n, counted from 1. Position 0 is slot 599 and is reached only by
        // the 600th ping.
        const bool written = pings >= 600 || (position >= 1 && position <= pings);
        const QByteArray column(reinterpret_cast<const char*>(buffer.getColumn(slot)), 500);
        QVERIFY2(column == QByteArray(500, char(written ? 3 : 0xFF)), qPrintable(QString::number(slot)));
        QCOMPARE(buffer.getDepths().at(slot), written ? 12.3f : -1000.0f);
        QCOMPARE(historyPointOf(buffer.getRecord(slot))->serializeWithoutLineBreaks(),
                 written ? record() : ESHistoryPoint().serializeWithoutLineBreaks());
    }
    QList<int> gotStarts, gotCounts;
    QList<float> gotRanges;
    bool more = true;
    // At most three runs are expected, so the cap of ten leaves room to show surplus ones and
    // still ends a runaway loop.
    while (more && gotStarts.size() < 10) {
        unsigned char* data = nullptr;
        int count = 0;
        float range = -1;
        more = buffer.getNextRun(&data, &count, &range, 0, 0);
        gotStarts << int((data - buffer.getRawData()) / 500);
        gotCounts << count;
        gotRanges << range;
    }
    buffer.resetRunIterator();
    QCOMPARE(gotStarts, starts);
    QCOMPARE(gotCounts, counts);
    QCOMPARE(gotRanges, ranges);
}

void TestEchosounderDataBuffer::slotsPassedByASetHeadStayEmpty()
{
    EchosounderDataBuffer buffer(10, 4);
    // The next ping moves the head to 4 and so takes slot 9 - 4 = 5. Slots 9 to 6 are passed over
    // without being written.
    buffer.setHeadIndex(3);
    QString info = record();
    const QByteArray ping = samples(6, 4);
    buffer.addColumn(reinterpret_cast<const unsigned char*>(ping.constData()), info);
    QCOMPARE(buffer.getNewestColumn(), buffer.getColumn(5));
    const QString neverWritten = ESHistoryPoint().serializeWithoutLineBreaks();
    for (int slot = 0; slot < 10; ++slot) {
        const bool written = slot == 5;
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer.getColumn(slot)), 4),
                 QByteArray(4, char(written ? 6 : 0xFF)));
        QCOMPARE(buffer.getDepths().at(slot), written ? 12.3f : -1000.0f);
        QCOMPARE(historyPointOf(buffer.getRecord(slot))->serializeWithoutLineBreaks(),
                 written ? record() : neverWritten);
    }
}

namespace {

// A ping whose samples, depth and time all carry its number, so that a slot's record tells what its samples
// must be.
void appendNumbered(EchosounderDataBuffer& buffer, int number, int samplesPerColumn)
{
    // Values run from 1 to 200 and so never equal 0xFF, the byte of an unwritten slot. Number 450
    // gives 51.
    const int value = 1 + number % 200;
    const QByteArray ping = samples(value, samplesPerColumn);
    // The last part of the time is padded to three digits: number 7 gives 14-22-07-007.
    QString info = record(QStringLiteral("14-22-07-%1").arg(number % 1000, 3, 10, QLatin1Char('0')),
                          QString::number(value));
    buffer.addColumn(reinterpret_cast<const unsigned char*>(ping.constData()), info);
}

// Every slot as a reader sees it: a slot with a depth holds samples and a record of that depth's ping, any
// other reads as never written. Returns the slots written; fails the test on the first slot that differs.
int checkSlots(EchosounderDataBuffer& buffer)
{
    const int samplesPerColumn = buffer.getSamplesPerColumn();
    const QString neverWritten = ESHistoryPoint().serializeWithoutLineBreaks();
    int written = 0;
    for (int slot = 0; slot < buffer.getBufferSize(); ++slot) {
        const float depth = buffer.getDepths().at(slot);
        const QByteArray column(reinterpret_cast<const char*>(buffer.getColumn(slot)), samplesPerColumn);
        const QString where = QStringLiteral("slot %1, depth %2").arg(slot).arg(double(depth));
        // Exact comparison works because -1000 and the whole-number depths used here have an exact
        // float form.
        if (depth == -1000.0f) {
            if (column != QByteArray(samplesPerColumn, char(0xFF))
                || historyPointOf(buffer.getRecord(slot))->serializeWithoutLineBreaks() != neverWritten) {
                // qFail only records the failure and does not leave the function, hence the return
                // after it.
                QTest::qFail(qPrintable(where + QStringLiteral(": never written, but not empty")), __FILE__, __LINE__);
                return -1;
            }
            continue;
        }
        ++written;
        // The depth is the ping's sample value, so depth 57 calls for a column filled with the
        // byte 57.
        if (column != QByteArray(samplesPerColumn, char(int(depth)))
            || buffer.getRecord(slot).depthBlwTransducer != double(depth)) {
            QTest::qFail(qPrintable(where + QStringLiteral(": holds samples %1, record depth %2")
                                                .arg(int(uchar(column.at(0))))
                                                .arg(buffer.getRecord(slot).depthBlwTransducer)),
                         __FILE__, __LINE__);
            return -1;
        }
    }
    return written;
}

} // namespace

void TestEchosounderDataBuffer::boundStepsKeepEveryPing_data()
{
    QTest::addColumn<int>("headSetTo"); // -1: the head is not set
    QTest::addColumn<int>("pingsBefore");
    QTest::addColumn<int>("pingsBetweenSteps");
    QTest::addColumn<int>("stepColumns");
    QTest::addColumn<int>("steps"); // until takeBoundStep answers that the whole bound is held

    // Without pings the pass has 600 columns to take: four steps of 128 make 512, and the fifth
    // takes the last 88.
    QTest::newRow("no pings") << -1 << 0 << 0 << 128 << 5;
    // The 250 slots already written need no step; the other 350 take three.
    QTest::newRow("pings before the pass") << -1 << 250 << 0 << 128 << 3;
    QTest::newRow("pings behind the pass") << -1 << 0 << 10 << 64 << 10;
    // The pings outrun the pass, which goes on from the head each time. After step 12 it stands at
    // 20 + 11 * 50 + 16 = 586, the next 50 pings bring the count to 620 and fill the ring, and
    // step 13 finds nothing left to take.
    QTest::newRow("pings ahead of the pass, then wrapped") << -1 << 20 << 50 << 16 << 13;
    QTest::newRow("one column a step") << -1 << 590 << 0 << 1 << 10;
    QTest::newRow("buffer full before the pass") << -1 << 600 << 0 << 128 << 1;
    QTest::newRow("wrapped before the pass") << -1 << 1000 << 0 << 128 << 1;
    // One ping moves the head from 300 to 301, which leaves 299 columns and so three steps. The
    // slots passed over add none.
    QTest::newRow("head set, slots passed over") << 300 << 1 << 0 << 128 << 3;
    // Step 10 reaches 101 + 9 * 50 + 32 = 583. The pings after it move past the end of the ring,
    // so step 11 completes the pass.
    QTest::newRow("head set, pings between the steps") << 100 << 1 << 50 << 32 << 11;
}

void TestEchosounderDataBuffer::boundStepsKeepEveryPing()
{
    QFETCH(int, headSetTo);
    QFETCH(int, pingsBefore);
    QFETCH(int, pingsBetweenSteps);
    QFETCH(int, stepColumns);
    QFETCH(int, steps);

    // The pass takes the slots in the order pings reach them and never one a ping has taken: every ping stays,
    // and every slot no ping has reached reads as never written.
    const int samplesPerColumn = 40;
    EchosounderDataBuffer buffer(600, samplesPerColumn);
    if (headSetTo >= 0)
        buffer.setHeadIndex(headSetTo);
    int number = 0;
    for (; number < pingsBefore; ++number)
        appendNumbered(buffer, number, samplesPerColumn);
    int taken = 0;
    bool whole = false;
    // The cap keeps a pass that never completes from hanging the test.
    while (!whole && taken < 1000) {
        whole = buffer.takeBoundStep(stepColumns);
        ++taken;
        // No pings follow the completing step, so the number stays the exact count of pings
        // appended.
        for (int i = 0; i < pingsBetweenSteps && !whole; ++i, ++number)
            appendNumbered(buffer, number, samplesPerColumn);
    }
    QCOMPARE(taken, steps);
    // A step asked for after the pass is complete still answers true.
    QVERIFY(buffer.takeBoundStep(stepColumns));
    // Once the ring has wrapped, old pings are overwritten, so 620 pings leave 600 written slots.
    QCOMPARE(checkSlots(buffer), qMin(number, 600));
}

void TestEchosounderDataBuffer::boundStepGivesWayToAHeldLock()
{
    EchosounderDataBuffer buffer(600, 40);
    buffer.lock();
    // The lock is held by this very thread, so the step has to return at once and not wait. Had it
    // taken the 600 columns, the first step of 300 below would already answer true.
    QVERIFY(!buffer.takeBoundStep(600));
    buffer.unlock();
    // Nothing was taken while the lock was held: the whole bound takes two steps of 300 still.
    QVERIFY(!buffer.takeBoundStep(300));
    QVERIFY(buffer.takeBoundStep(300));
}

void TestEchosounderDataBuffer::boundTakenUnderAPingStream()
{
    // The pass steps on while a writer pings and a reader reads the records and depths under the lock: no ping
    // is lost to the pass, and a reader never sees a slot's record and depth disagree. However the threads are
    // scheduled, the stream is under way for all three: the writer holds its remaining pings until the reader
    // has read the first ones and the pass has taken its first step, and the reader reads on until the writer
    // is done.
    const int samplesPerColumn = 64;
    // Fewer pings than slots, so none overwrites another and all 450 must be found at the end.
    const int pings = 450;
    const int firstPings = 30;
    EchosounderDataBuffer buffer(600, samplesPerColumn);
    QSemaphore firstPingsWritten;
    QSemaphore underWay;
    std::atomic<bool> writing{true};
    QThread* writer = QThread::create([&] {
        for (int number = 0; number < pings; ++number) {
            if (number == firstPings) {
                // Two permits, one for the reader and one for the main thread. The two taken next
                // come back from the same two, one each.
                firstPingsWritten.release(2);
                underWay.acquire(2);
            }
            appendNumbered(buffer, number, samplesPerColumn);
        }
        writing = false;
    });
    QString readerFault;
    int reads = 0;
    QThread* reader = QThread::create([&] {
        // Waits for the first pings, so that the first read already meets written slots.
        firstPingsWritten.acquire();
        do {
            buffer.lock();
            // Stops at the first disagreement, so the message names the slot where it began.
            for (int slot = 0; slot < 600 && readerFault.isEmpty(); ++slot) {
                const float depth = buffer.getDepths().at(slot);
                const ESPingRecord& pingRecord = buffer.getRecord(slot);
                // A slot without a ping must have an untouched record, here told by range and
                // validity both being 0.
                const bool agree = depth == -1000.0f ? pingRecord.bufferRange == 0 && pingRecord.validity == 0
                                                     : pingRecord.depthBlwTransducer == double(depth);
                if (!agree)
                    readerFault = QStringLiteral("slot %1: depth %2, record depth %3")
                                      .arg(slot)
                                      .arg(double(depth))
                                      .arg(pingRecord.depthBlwTransducer);
            }
            buffer.unlock();
            // Released after the first read even when it found a fault; otherwise the writer would
            // wait forever and the test would hang.
            if (++reads == 1)
                underWay.release();
        } while (writing && readerFault.isEmpty());
    });
    writer->start();
    reader->start();
    firstPingsWritten.acquire();
    // A step gives way while the lock is held, so the steps go on for as long as the stream runs; once it has
    // ended, 600 columns are at most 75 steps of 8.
    int steps = 0;
    int stepsAfterTheStream = 0;
    bool whole = false;
    while (!whole && stepsAfterTheStream <= 75) {
        // Asked before the step, so a step counts as after the stream only if no other thread
        // could have held the lock during it.
        const bool streamEnded = writer->isFinished() && reader->isFinished();
        whole = buffer.takeBoundStep(8);
        // The permit is given after the first step whether it took columns or gave way, so the
        // writer is not held up by a refused step.
        if (++steps == 1)
            underWay.release();
        stepsAfterTheStream += streamEnded ? 1 : 0;
        QThread::yieldCurrentThread();
    }
    // Both threads are joined before any check. A failed check leaves the function, and the
    // threads use its locals; reads and readerFault are plain variables that may be read only once
    // the reader has ended.
    writer->wait();
    reader->wait();
    delete writer;
    delete reader;
    QVERIFY2(readerFault.isEmpty(), qPrintable(readerFault));
    QVERIFY(whole);
    QVERIFY(reads > 0);
    QCOMPARE(checkSlots(buffer), pings);
}

void TestEchosounderDataBuffer::memoryTakenByStepsNotWhenMade()
{
    // Made, a buffer holds none of its samples; the steps of the pass take them all, and the pings that fill the
    // buffer afterwards take nothing more, so that the unit's resident memory does not grow while its buffers
    // fill over a day.
    const int columns = 600;
    const int samplesPerColumn = 8000;
    // 600 * 8000 / 1024 gives 4687 kB. The reading covers the whole process, so the limits leave
    // room for other memory: under 1171 kB where nothing is to be taken, over 3515 kB for the
    // pass.
    const qint64 sampleKb = qint64(columns) * samplesPerColumn / 1024;
    const qint64 before = residentKb();
    // Without a usable reading the differences below would say nothing.
    QVERIFY(before > 0);
    EchosounderDataBuffer buffer(columns, samplesPerColumn);
    const qint64 made = residentKb();
    QVERIFY2(made - before < sampleKb / 4, qPrintable(QStringLiteral("making the buffer took %1 kB of %2 kB")
                                                          .arg(made - before)
                                                          .arg(sampleKb)));
    // Starts at 1 to count the call that answers true, which does not run the loop body: four
    // times false and once true make 5.
    int steps = 1;
    while (!buffer.takeBoundStep(128))
        ++steps;
    QCOMPARE(steps, 5);
    // Read before the pings, so the growth measured at the end belongs to them and not to the
    // pass.
    const qint64 taken = residentKb();
    QVERIFY2(taken - made > sampleKb * 3 / 4, qPrintable(QStringLiteral("the pass took %1 kB of %2 kB")
                                                             .arg(taken - made)
                                                             .arg(sampleKb)));
    const QByteArray ping(samplesPerColumn, char(7));
    const QString info = record();
    for (int i = 0; i < columns; ++i) {
        QString copy = info;
        buffer.addColumn(reinterpret_cast<const unsigned char*>(ping.constData()), copy);
    }
    // Head 0 after exactly 600 pings means that every slot has been written once.
    QCOMPARE(buffer.getHeadIndex(), 0);
    const qint64 grown = residentKb() - taken;
    QVERIFY2(grown < sampleKb / 4, qPrintable(QStringLiteral("resident memory grew by %1 kB while %2 kB of samples "
                                                              "were written")
                                                  .arg(grown)
                                                  .arg(sampleKb)));
}

// These tests make no widget and draw nothing, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestEchosounderDataBuffer)
#include "tst_echosounderdatabuffer.moc"
