/*
 * Runs a HistoryLoggerContainer of two channels against runtime values set by the tests and a stub
 * in place of the download program. Samples go from the runtime through logHistoryDataSlot() to
 * one channel's logger, whose signals are watched. Downloads go from a new-file counter or a delay
 * through the file controller to the stub; a queued announcement then makes the logger read the
 * fetched file. HistoryTimers ends the waiting times by hand. The runtime and the setups belong to
 * ESDataClass::instance() and outlast a test, so values are invalidated before each test and
 * changed setups are put back.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/SpawnedProcess.h"
#include "FramesHeldOpen.h"
#include "HistoryContainerFixture.h"
#include "HistoryFixtures.h"
#include "LoggingFixtures.h"
#include "core/ApplicationClock.h"
#include "data/ESDataClass.h"
#include "data/DU_R210_Setup.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/MarkClass.h"
#include "data/SerializationController.h"
#include "logging/HistoryLogger.h"

using namespace HistoryFiles;

// The history container of the display unit of the two-channel product: points sampled from the runtime
// values, marks, and when the junction box's history files are fetched and re-read.
class TestHistoryLoggerContainer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionReadsNothing();
    void sampleWithoutValidValues();
    void unconvertiblePositionText();
    void sampleOfTheSecondChannel();
    void signalPropertiesAnsweredBeforeBuilding();
    void marks_data();
    void marks();
    void downloadDecisions_data();
    void downloadDecisions();
    void newFileCounterFlood_data();
    void newFileCounterFlood();
    void channelsPacedApart();
    void delayedDownloadOnce();
    void fetchedFileIsReread();
    void batchesStepTheOrdinal();
    void markRecordFlood();
    void addressOnlyFromThePairedUnitsSetup_data();
    void addressOnlyFromThePairedUnitsSetup();
    void addressOnlyFromThePairedUnitsRecords_data();
    void addressOnlyFromThePairedUnitsRecords();

private:
    static QString work() { return QDir::currentPath(); }
    ESRuntime* runtime() const { return ESDataClass::instance()->getRuntime(); }
    void setValid(const char* name, const QVariant& value);

    // Rebuilt by init() for each test. The containers get a raw pointer to its device; they are
    // locals of the test functions and so are gone before cleanup() releases it.
    std::unique_ptr<HistoryContainerFixture> fixture;
};

void TestHistoryLoggerContainer::initTestCase()
{
    ESDataClass::instance();
}

// The served files differ in their depths and number of points, so a history read later tells
// which channel's file was fetched. They are written anew each time, as newFileCounterFlood()
// replaces the one of channel 1.
void TestHistoryLoggerContainer::init()
{
    QDir(work() + "/History").removeRecursively();
    QDir(work() + "/wget").removeRecursively();
    QVERIFY(writeDownloadStub(work()));
    QVERIFY(writeHistoryFile(work() + "/served/HDX_History_Ch1", {dataPoint(utc(8, 0, 0), 1.0f)}));
    QVERIFY(writeHistoryFile(work() + "/served/HDX_History_Ch2", {dataPoint(utc(8, 0, 0), 2.0f), dataPoint(utc(8, 0, 10), 2.5f)}));
    // The runtime still holds the values of the test before. Without their validity they do not
    // get into a sample.
    runtime()->setAllPropertiesValidity(false);
    fixture.reset(new HistoryContainerFixture);
}

void TestHistoryLoggerContainer::cleanup()
{
    fixture.reset();
    setSystemUtcClock(nullptr);
}

// A sample takes a value only if it is also marked valid. setProperty() returns false for a name
// that is not a declared property, so a misspelt name fails here instead of looking like a missing
// value.
void TestHistoryLoggerContainer::setValid(const char* name, const QVariant& value)
{
    QVERIFY(runtime()->setProperty(name, value));
    runtime()->setPropertyValid(QString::fromLatin1(name), true);
}

// The loggers start empty even with a history file in place: building the container starts no
// read.
void TestHistoryLoggerContainer::constructionReadsNothing()
{
    QVERIFY(writeHistoryFile(work() + "/History/HDX_History_Ch1", {dataPoint(utc(8, 0, 0))}));
    HistoryLoggerContainer container(true, runtime(), {true, true}, fixture->device.get());
    QCOMPARE(container.historyLoggerCount(), 2);
    QVERIFY(!container.longTermLogger(0) && !container.longTermLogger(1));
    QVERIFY(QFileInfo(work() + "/History").isDir());
    QCOMPARE(container.historyLogger(0)->historySize(), 0);
    QCOMPARE(container.historyLogger(1)->historySize(), 0);
    // readFromFile() leaves a running readDelayTimer behind, so its absence shows that no read has
    // begun.
    QVERIFY(container.findChildren<QTimer*>("readDelayTimer").isEmpty());
    // An index past the last channel gives null. Indexes count from 0 and the numbers in the file
    // names from 1, so index 1 belongs to Ch2.
    QVERIFY(!container.historyLogger(2));
    QCOMPARE(container.historyLogger(1)->getFilePath(), QString("History/HDX_History_Ch2"));
}

// A point is added even if no value is valid. The lowest float stands for a missing depth,
// position or speed, and -1 for a signal property, as nothing is connected here that would answer
// the request for them. The text "info" does not become a mark text.
void TestHistoryLoggerContainer::sampleWithoutValidValues()
{
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    QSignalSpy points(container.historyLogger(0), &HistoryLogger::newHistoryPointSig);
    setValid("DepthTransducerCh1", 12.5);
    // The 12.5 stays in the runtime; only the validity is taken back, and that alone must keep it
    // out of the sample.
    runtime()->setPropertyValid("DepthTransducerCh1", false);
    container.logHistoryDataSlot("info", 0);
    QCOMPARE(points.count(), 1);
    const auto point = points.first().first().value<BasicHistoryPoint>();
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(point.depths[i], -3.40282347e+38f);
        QCOMPARE(point.position[i], -3.40282347e+38f);
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(point.speeds[i], -3.40282347e+38f);
    QCOMPARE(point.mark.text, QString(""));
    QVERIFY(!point.mark.isMark);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(point.signalProperties[i], -1.0f);
    QCOMPARE(point.gapTenSeconds, 0);
}

// Latitude and longitude are held as text and converted one by one. A text that is no number gives
// the missing value for its own field, although it is marked valid, and leaves the other field as
// it is.
void TestHistoryLoggerContainer::unconvertiblePositionText()
{
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    setValid("LatitudeDegreesSigned", QString("abc"));
    setValid("LongitudeDegreesSigned", QString("-12.25"));
    QSignalSpy points(container.historyLogger(0), &HistoryLogger::newHistoryPointSig);
    container.logHistoryDataSlot(QString(), 0);
    const auto point = points.first().first().value<BasicHistoryPoint>();
    QCOMPARE(point.position[0], -3.40282347e+38f);
    QCOMPARE(point.position[1], -12.25f);
}

void TestHistoryLoggerContainer::sampleOfTheSecondChannel()
{
    const QDateTime now(QDate(2021, 2, 3), QTime(4, 5, 6), Qt::UTC);
    LoggingFiles::fixClock(now);
    // The correction puts the time one hour ahead of the fixed clock, so the sample taken at
    // 04:05:06 has to carry 05:05:06.
    updateUtcCorrection(now.addSecs(3600), true);
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    // Channel 1 gets depths of its own, so a sample of the wrong channel would show 1, 2 or 3.
    // Values without a channel in their name, such as LOGDepth, serve the second channel too.
    setValid("DepthTransducerCh1", 1.0);
    setValid("DepthKeelCh1", 2.0);
    setValid("DepthSurfaceCh1", 3.0);
    setValid("DepthTransducerCh2", 11.0);
    setValid("DepthKeelCh2", 12.0);
    setValid("DepthSurfaceCh2", 13.0);
    setValid("LOGDepth", 14.0);
    setValid("LatitudeDegreesSigned", QString("59.5"));
    setValid("LongitudeDegreesSigned", QString("10.75"));
    setValid("Heading", 270.0);
    setValid("ROT", -3.0);
    setValid("SpeedGPS", 5.5);
    setValid("SpeedSOGLog", 6.5);
    setValid("SpeedSTWLog", 7.5);
    QSignalSpy first(container.historyLogger(0), &HistoryLogger::newHistoryPointSig);
    QSignalSpy second(container.historyLogger(1), &HistoryLogger::newHistoryPointSig);
    container.logHistoryDataSlot(QString(), 1);
    QCOMPARE(first.count(), 0);
    QCOMPARE(second.count(), 1);
    const auto point = second.first().first().value<BasicHistoryPoint>();
    QCOMPARE(point.depths[0], 11.0f);
    QCOMPARE(point.depths[1], 12.0f);
    QCOMPARE(point.depths[2], 13.0f);
    QCOMPARE(point.depths[3], 14.0f);
    QCOMPARE(point.position[0], 59.5f);
    QCOMPARE(point.position[1], 10.75f);
    QCOMPARE(point.position[2], 270.0f);
    QCOMPARE(point.position[3], -3.0f);
    QCOMPARE(point.speeds[0], 5.5f);
    QCOMPARE(point.speeds[1], 6.5f);
    QCOMPARE(point.speeds[2], 7.5f);
    QCOMPARE(point.time, now.addSecs(3600));
    QCOMPARE(point.time, currentCorrectedUtcDateTime());
    // The correction is kept outside the container, and cleanup() resets only the clock, so it is
    // ended here for the tests that follow.
    updateUtcCorrection(now, false);
}

void TestHistoryLoggerContainer::signalPropertiesAnsweredBeforeBuilding()
{
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    SignalProperties answer;
    for (int i = 0; i < 9; ++i)
        answer[i] = float(i) / 2;
    QList<int> asked;
    // Within one thread the lambda runs before the emit returns, so the properties are in place
    // when the point is built. An answer through a queued connection would come too late for this
    // sample.
    connect(&container, &HistoryLoggerContainer::requestSignalProperties, &container, [&](int channel) {
        asked << channel;
        container.setSignalProperties(channel, answer);
    });
    QSignalSpy points(container.historyLogger(1), &HistoryLogger::newHistoryPointSig);
    container.logHistoryDataSlot(QString(), 1);
    QCOMPARE(asked, QList<int>({1}));
    QVERIFY(points.first().first().value<BasicHistoryPoint>().signalProperties == answer);
    // Marks ask for nothing.
    container.logMarkDataSlot(0, "Manual", QDateTime(), QString());
    QCOMPARE(asked.size(), 1);
}

void TestHistoryLoggerContainer::marks_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("added");
    // -1 stands for both channels. Other values outside 0 and 1 add no mark anywhere, as the last
    // two rows check.
    QTest::newRow("both channels") << -1 << QStringList({"1:Manual", "2:Manual"});
    QTest::newRow("channel 1") << 0 << QStringList({"1:Manual"});
    QTest::newRow("channel 2") << 1 << QStringList({"2:Manual"});
    QTest::newRow("no such channel") << 2 << QStringList();
    QTest::newRow("below the range") << -2 << QStringList();
}

void TestHistoryLoggerContainer::marks()
{
    QFETCH(int, channel);
    QFETCH(QStringList, added);
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    QStringList seen;
    for (int c = 0; c < 2; ++c) {
        // A failing QVERIFY leaves only the lambda; the point is then missing from the list too,
        // and the comparison below fails as well.
        connect(container.historyLogger(c), &HistoryLogger::newMarkPointSig, &container, [&seen, c](BasicHistoryPoint point) {
            QVERIFY(point.mark.isMark);
            seen << QString::number(c + 1) + ":" + point.mark.text;
        });
    }
    container.logMarkDataSlot(channel, "Manual", QDateTime::currentDateTimeUtc(), "12.0");
    QCOMPARE(seen, added);
    // Counts the stored marks too, so one that was stored without its signal would be noticed.
    QCOMPARE(container.historyLogger(0)->historySize() + container.historyLogger(1)->historySize(), added.size());
}

void TestHistoryLoggerContainer::downloadDecisions_data()
{
    // Steps: "d<c>,<id>" downloadFile(c, id), "e" enable, "x" disable; fetched: the channel indexes run.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("fetched");
    // The 5 is remembered although downloads are off, so it is not new after enabling; only 6 is
    // above it.
    QTest::newRow("disabled records the id") << QStringList({"d0,5", "e", "d0,5", "d0,6"}) << QList<int>({0});
    // The 3 is below 7 and fetches nothing, but it takes the place of 7. The 4 is above it and is
    // fetched.
    QTest::newRow("a lower id is recorded too") << QStringList({"e", "d1,7", "d1,3", "d1,4"}) << QList<int>({1, 1});
    // Without the clearing, the 1 would be compared with the 5 and fetch nothing.
    QTest::newRow("disabling clears the ids") << QStringList({"e", "d1,5", "x", "e", "d1,1"}) << QList<int>({1, 1});
    QTest::newRow("no such channel") << QStringList({"e", "d2,9", "d-1,9"}) << QList<int>();
    // The -5 fetches nothing but is remembered, and -4 is above it. Compared as unsigned numbers,
    // -5 would be huge and start a run of its own.
    QTest::newRow("negative ids compare signed") << QStringList({"e", "d0,-5", "d0,-4"}) << QList<int>({0});
}

void TestHistoryLoggerContainer::downloadDecisions()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, fetched);
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    container.setJunctionBoxIp("10.0.0.5");
    for (const QString& step : steps) {
        if (step == "e") {
            container.enableFileDownload();
        } else if (step == "x") {
            container.disableFileDownload();
        } else {
            const QStringList args = step.mid(1).split(',');
            container.downloadFile(args.at(0).toInt(), args.at(1).toInt());
        }
        // Each step's run ends before the next step, so the calls are recorded in the order of the
        // steps.
        HistoryTimers::finishDownloads(container);
        // The steps are more than a second apart: none is held back by the pacing of the one before.
        for (int c = 0; c < 2; ++c)
            HistoryTimers::endPaceInterval(container, c);
    }
    QList<int> channels;
    // The last argument of a call is the address. One that fits neither channel becomes -1, which
    // stands in no expected list.
    for (const QStringList& call : stubCalls(work()))
        channels << (call.last() == "http://10.0.0.5/HDX_History_Ch1" ? 0 : call.last() == "http://10.0.0.5/HDX_History_Ch2" ? 1 : -1);
    QCOMPARE(channels, fetched);
}

void TestHistoryLoggerContainer::newFileCounterFlood_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the junction box answers") << 0;
    QTest::newRow("every run fails") << 4;
}

// A new-file counter raised 200 times in each of five seconds: one download at the first raise, then one at
// the end of each second, whatever the runs' results. A failed run's retry is dropped when the next second's
// download starts; the last one is retried as any failed request. With a junction box that answers, the
// file it holds after the last raise is fetched and read.
void TestHistoryLoggerContainer::newFileCounterFlood()
{
    QFETCH(int, exitCode);
    // The seconds end where the test ends them, however long the download runs take.
    const FramesHeldOpen held;
    QVERIFY(setStubExitCode(work(), exitCode));
    const bool fails = exitCode != 0;
    // One ignoreMessage() covers one message, so a failed run needs two. They have to be set up
    // before finishDownloads(), where the ends of the runs are handled.
    const auto expectRunEnds = [&](int runs) {
        for (int run = 0; run < runs; ++run) {
            QTest::ignoreMessage(QtDebugMsg, qPrintable("DOWNLOAD FINISHED... EXIT CODE: " + QString::number(exitCode)));
            if (fails)
                QTest::ignoreMessage(QtDebugMsg, qPrintable("History file not downloaded. Wget returned with an error code: "
                                                            + QString::number(exitCode)));
        }
    };
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    // A failed run leaves a retryTimer at the file controller, so the number of these timers tells
    // whether a retry is still owed.
    const auto owedRetries = [&] { return container.fileController()->findChildren<QTimer*>("retryTimer").size(); };
    container.setJunctionBoxIp("10.0.0.5");
    container.enableFileDownload();
    int counter = 0;
    // Raise 1 starts the first run, and raises 2 to 200 wait for the end of the interval, which
    // starts the second. From then on each round finds its run already started and its 200 raises
    // wait again. So one more run is counted in each round, five in the last, and the end of that
    // interval starts the sixth.
    for (int second = 0; second < 5; ++second) {
        for (int raise = 0; raise < 200; ++raise)
            container.downloadFile(0, ++counter);
        expectRunEnds(1);
        HistoryTimers::finishDownloads(container);
        QCOMPARE(stubCalls(work()).size(), second + 1);
        QCOMPARE(owedRetries(), fails ? 1 : 0);
        // Replaced after the fifth run has ended and before the sixth starts, so the depths 4 and
        // 4.5 can only come from the sixth.
        if (second == 4)
            QVERIFY(writeHistoryFile(work() + "/served/HDX_History_Ch1", {dataPoint(utc(9, 0, 0), 4.0f), dataPoint(utc(9, 0, 10), 4.5f)}));
        QVERIFY(HistoryTimers::endPaceInterval(container, 0));
        QCOMPARE(owedRetries(), 0);
    }
    expectRunEnds(1);
    HistoryTimers::finishDownloads(container);
    QCOMPARE(stubCalls(work()).size(), 6);
    // Nothing raised in the last second: its end starts nothing.
    QVERIFY(HistoryTimers::endPaceInterval(container, 0));
    HistoryTimers::finishDownloads(container);
    QCOMPARE(stubCalls(work()).size(), 6);
    // An interval that ends without starting a download is not followed by another, so there is
    // none left to end.
    QVERIFY(!HistoryTimers::endPaceInterval(container, 0));

    if (fails) {
        // The failure of the sixth run is followed by ten retries, which makes 16 runs. The
        // timeout after the tenth retry starts no run and leaves no timer: the request is given
        // up.
        for (int retry = 1; retry <= 10; ++retry) {
            QVERIFY(HistoryTimers::fire(container.fileController(), "retryTimer", 2000));
            expectRunEnds(1);
            HistoryTimers::finishDownloads(container);
        }
        QVERIFY(HistoryTimers::fire(container.fileController(), "retryTimer", 2000));
        QCOMPARE(owedRetries(), 0);
        QCOMPARE(stubCalls(work()).size(), 16);
        QCOMPARE(container.historyLogger(0)->historySize(), 0);
    } else {
        QCOMPARE(firstDepths(container.historyLogger(0)->getHistory()), QList<float>({4.0f, 4.5f}));
    }
    for (const QStringList& call : stubCalls(work()))
        QCOMPARE(call.last(), QString("http://10.0.0.5/HDX_History_Ch1"));
}

// Each channel has its own second: a flood on one holds nothing of the other back.
void TestHistoryLoggerContainer::channelsPacedApart()
{
    const FramesHeldOpen held;
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    container.setJunctionBoxIp("10.0.0.5");
    container.enableFileDownload();
    // Keeps only the file names. Runs of both channels that go at the same time may be recorded in
    // either order, so the first pair is sorted before it is compared.
    const auto urls = [&] {
        QStringList all;
        for (const QStringList& call : stubCalls(work()))
            all << call.last().section('/', -1);
        return all;
    };
    // Of these 100 raises the first starts a run and the rest wait. The raise on channel 2 starts
    // a run at once all the same.
    for (int counter = 1; counter <= 100; ++counter)
        container.downloadFile(0, counter);
    container.downloadFile(1, 1);
    HistoryTimers::finishDownloads(container);
    QStringList first = urls();
    first.sort();
    QCOMPARE(first, QStringList({"HDX_History_Ch1", "HDX_History_Ch2"}));

    // These wait for channel 2's own interval. The end of channel 1's interval below adds one run
    // for channel 1 and none for channel 2.
    for (int counter = 2; counter <= 100; ++counter)
        container.downloadFile(1, counter);
    QVERIFY(HistoryTimers::endPaceInterval(container, 0));
    HistoryTimers::finishDownloads(container);
    QCOMPARE(urls().size(), 3);
    QCOMPARE(urls().last(), QString("HDX_History_Ch1"));
    QVERIFY(HistoryTimers::endPaceInterval(container, 1));
    HistoryTimers::finishDownloads(container);
    QCOMPARE(urls().size(), 4);
    QCOMPARE(urls().last(), QString("HDX_History_Ch2"));
}

void TestHistoryLoggerContainer::delayedDownloadOnce()
{
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    container.setJunctionBoxIp("10.0.0.5");
    container.scheduleFilesDownload();
    // The second call changes nothing while the delay runs: one timeout brings two runs, one for
    // each channel.
    container.scheduleFilesDownload();
    QVERIFY(stubCalls(work()).isEmpty());
    QVERIFY(HistoryTimers::fire(&container, "downloadDelayTimer", 5000));
    QVERIFY(container.findChildren<QTimer*>("downloadDelayTimer").isEmpty());
    HistoryTimers::finishDownloads(container);
    QCOMPARE(stubCalls(work()).size(), 2);
    // Scheduling enabled downloads at once.
    container.downloadFile(0, 1);
    HistoryTimers::finishDownloads(container);
    // No pace interval is ended before this third run, so the delayed download does not hold back
    // a new file that is raised after it.
    QCOMPARE(stubCalls(work()).size(), 3);
    // Once fired, the next schedule starts a new delay.
    container.scheduleFilesDownload();
    // Both channels are fetched again, 3 + 2 = 5 runs, although the test has not ended the
    // interval begun by the new file.
    QVERIFY(HistoryTimers::fire(&container, "downloadDelayTimer", 5000));
    HistoryTimers::finishDownloads(container);
    QCOMPARE(stubCalls(work()).size(), 5);
}

void TestHistoryLoggerContainer::fetchedFileIsReread()
{
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    container.setJunctionBoxIp("10.0.0.5");
    container.enableFileDownload();
    container.downloadFile(1, 1);
    // The controller keeps its processes in the order of the channels, so index 1 is the run of
    // the second channel.
    SpawnedProcess* run = container.fileController()->findChildren<SpawnedProcess*>().at(1);
    QVERIFY(run->waitForFinished(30000));
    // The announcement is queued: the logger reads after the end of the run has been handled.
    QCOMPARE(container.historyLogger(1)->historySize(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(firstDepths(container.historyLogger(1)->getHistory()), QList<float>({2.0f, 2.5f}));
    QCOMPARE(container.historyLogger(0)->historySize(), 0);

    // Takes the place of a download: the announcement alone makes the logger read what lies at its
    // path. copy() does not overwrite, but init() has removed the folder and channel 1 has not
    // been fetched here.
    QVERIFY(QFile::copy(work() + "/served/HDX_History_Ch1", work() + "/History/HDX_History_Ch1"));
    emit container.fileController()->newFileAvailable(0);
    QCoreApplication::processEvents();
    QCOMPARE(firstDepths(container.historyLogger(0)->getHistory()), QList<float>({1.0f}));
}

// Batches of the first channel step the ordinal, those of the second do not. Each batch gets a
// 20-second timer of its own, so two in a row are not merged: the number goes from 1 to 3, and the
// file stays unchanged until the timers run out. It is stored in four bytes, the highest first.
void TestHistoryLoggerContainer::batchesStepTheOrdinal()
{
    HistoryLoggerContainer container(true, runtime(), {true, true}, fixture->device.get());
    QCOMPARE(LoggingFiles::read(fixture->ordinalFile()), QByteArray::fromHex("00000001"));
    emit container.historyLogger(1)->dataForLongTermReady({});
    QVERIFY(container.findChildren<QTimer*>("ordinalStepTimer").isEmpty());
    emit container.historyLogger(0)->dataForLongTermReady({});
    emit container.historyLogger(0)->dataForLongTermReady({});
    QList<QTimer*> timers = container.findChildren<QTimer*>("ordinalStepTimer");
    QCOMPARE(timers.size(), 2);
    QCOMPARE(LoggingFiles::read(fixture->ordinalFile()), QByteArray::fromHex("00000001"));
    for (QTimer* timer : timers) {
        QCOMPARE(timer->interval(), 20000);
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }
    QCOMPARE(LoggingFiles::read(fixture->ordinalFile()), QByteArray::fromHex("00000003"));
}

// 100,000 received mark records of no channel, amid the samples of both channels: each channel's history
// keeps its data points and the newest 1000 marks, each text within the bound of a mark text.
void TestHistoryLoggerContainer::markRecordFlood()
{
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    MarkClass marks;
    container.connectSources(nullptr, nullptr, nullptr, &marks, nullptr);
    const QString longText = "AlarmMark//" + QString(200, 'A');
    QTest::ignoreMessage(QtDebugMsg, "MarkClass::parseMarkText - mark text of 200 characters cut to 128");
    // The first of the 100,000 marks. Its text is cut while the record is parsed, before it gets
    // to the loggers, and the later marks push it out.
    marks.deserialize("Type_Mark,Date=01-01-2020,Time=01-02-03,Depth=1.0,MarkData=" + longText);
    // Ends at 99999, which with the long text above makes 100,000 records. The multiples of 100
    // run from 100 to 99900, so each channel is sampled 999 times.
    for (int i = 1; i < 100000; ++i) {
        if (i % 100 == 0) {
            container.logHistoryDataSlot(QString(), 0);
            container.logHistoryDataSlot(QString(), 1);
        }
        marks.deserialize("Type_Mark,Date=01-01-2020,Time=01-02-03,Depth=1.0,MarkData=AlarmMark//Alarm_" + QString::number(i));
    }
    for (int c = 0; c < 2; ++c) {
        const QList<BasicHistoryPoint> history = container.historyLogger(c)->getHistory();
        // 999 data points are far below the window of 8640, so a lost one could only have been
        // pushed out by marks.
        QCOMPARE(history.size(), 999 + 1000);
        QStringList texts = markTexts(history);
        QCOMPARE(texts.count(QString()), 999);
        texts.removeAll(QString());
        // The record carried "AlarmMark//Alarm_99000": the part up to the slashes is cut off and
        // the underscore becomes a space.
        QCOMPARE(texts.first(), QString("Alarm 99000"));
        QCOMPARE(texts.last(), QString("Alarm 99999"));
    }
}

void TestHistoryLoggerContainer::addressOnlyFromThePairedUnitsSetup_data()
{
    QTest::addColumn<QString>("setupSfi");
    QTest::addColumn<QString>("pairedSfi");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("setup of the paired junction box") << "SD0123" << "SD0123" << true;
    QTest::newRow("setup of another junction box") << "SD0456" << "SD0123" << false;
}

// The address arrives in the junction box's unit setup; it is used only while that setup names the
// junction box the display is paired with, for the delayed download and for a new file alike.
void TestHistoryLoggerContainer::addressOnlyFromThePairedUnitsSetup()
{
    QFETCH(QString, setupSfi);
    QFETCH(QString, pairedSfi);
    QFETCH(bool, fetched);

    ESKX70Setup* junctionBox = ESDataClass::instance()->getSetup()->getKX70Setup();
    DU_R210_Setup* display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    // The setups are shared with the other tests, so their values are kept here and put back at
    // the end.
    const QString oldIp = junctionBox->IP();
    const QString oldSfi = junctionBox->LocalSFI();
    const QString oldPaired = display->getPairedSFI();
    display->setPairedSFIWithoutSignal(pairedSfi);
    junctionBox->setLocalSFI(setupSfi);

    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    container.connectSources(nullptr, junctionBox, nullptr, nullptr, nullptr);
    // Set after connectSources(), so the address reaches the container as a change of the
    // connected setup.
    junctionBox->setIP("10.0.0.7");
    const QString refused = "History file not downloaded. The address \"10.0.0.7\" comes from the setup of " + setupSfi
                            + ", not of the paired junction box " + pairedSfi;
    // In the refused case both ways to a download have to print the message, the delay here and
    // the new file further down, so it is demanded twice.
    if (!fetched)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(refused));
    container.scheduleFilesDownload();
    QVERIFY(HistoryTimers::fire(&container, "downloadDelayTimer", 5000));
    HistoryTimers::finishDownloads(container);
    if (!fetched)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(refused));
    container.downloadFile(1, 1);
    HistoryTimers::finishDownloads(container);

    // Both channels' runs of the delayed download go at the same time, in either order.
    QStringList urls;
    for (const QStringList& call : stubCalls(work()))
        urls << call.last();
    urls.sort();
    // The delayed download gives one run for each channel, and the new file a second one for
    // channel 2.
    QCOMPARE(urls, fetched ? QStringList({"http://10.0.0.7/HDX_History_Ch1", "http://10.0.0.7/HDX_History_Ch2",
                                          "http://10.0.0.7/HDX_History_Ch2"})
                           : QStringList());

    junctionBox->setIP(oldIp);
    junctionBox->setLocalSFI(oldSfi);
    display->setPairedSFIWithoutSignal(oldPaired);
}

void TestHistoryLoggerContainer::addressOnlyFromThePairedUnitsRecords_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("fetchedFrom");
    // fetchedFrom is the address in force after the second record: the new one if the paired
    // junction box sent it, otherwise the one set before. An empty sender does not count as the
    // paired one.
    QTest::newRow("sent by the paired junction box") << "SD0123" << "10.0.0.8";
    QTest::newRow("sent by another unit") << "SD0456" << "10.0.0.7";
    QTest::newRow("sender not known") << "" << "10.0.0.7";
}

// Any unit can send a record that sets the junction box's address: only a record of the paired junction
// box changes the address the files are fetched from. A change made on this unit is taken.
void TestHistoryLoggerContainer::addressOnlyFromThePairedUnitsRecords()
{
    QFETCH(QString, sender);
    QFETCH(QString, fetchedFrom);

    ESKX70Setup* junctionBox = ESDataClass::instance()->getSetup()->getKX70Setup();
    DU_R210_Setup* display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    const QString oldIp = junctionBox->IP();
    const QString oldSfi = junctionBox->LocalSFI();
    const QString oldPaired = display->getPairedSFI();
    // Also runs when a failed check leaves the function early. It is declared before the receiver
    // and the container, so both are destroyed by the time it puts the old values back, and the
    // container does not react to them.
    const auto restore = qScopeGuard([=] {
        junctionBox->setIP(oldIp);
        junctionBox->setLocalSFI(oldSfi);
        display->setPairedSFIWithoutSignal(oldPaired);
    });
    display->setPairedSFIWithoutSignal("SD0123");
    junctionBox->setLocalSFI("SD0123");

    SerializationController receiver;
    HistoryLoggerContainer container(true, runtime(), {false, false}, fixture->device.get());
    container.connectSources(nullptr, junctionBox, &receiver, nullptr, nullptr);
    container.enableFileDownload();
    const QString record = "Type_Setup,SingleProperty,ESSetup,KX70Setup,IP=";
    // The paired junction box sets the first address; the next record, from the sender of the row,
    // tries to replace it.
    receiver.deserializeData(record + "10.0.0.7", "SD0123");
    if (fetchedFrom != "10.0.0.8")
        QTest::ignoreMessage(QtDebugMsg, qPrintable("History address not taken: \"10.0.0.8\" sent by \"" + sender
                                                    + "\", not by the paired junction box SD0123"));
    receiver.deserializeData(record + "10.0.0.8", sender);
    container.downloadFile(0, 1);
    HistoryTimers::finishDownloads(container);
    // A direct change of the setup has no sender to compare, and its address is used in each of
    // the rows, even after a refused record.
    junctionBox->setIP("10.0.0.9");
    container.downloadFile(1, 1);
    HistoryTimers::finishDownloads(container);

    QStringList urls;
    for (const QStringList& call : stubCalls(work()))
        urls << call.last();
    // The first download was finished before the second began, so the order is fixed and the list
    // is compared unsorted.
    QCOMPARE(urls, QStringList({"http://" + fetchedFrom + "/HDX_History_Ch1", "http://10.0.0.9/HDX_History_Ch2"}));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_GUILESS_MAIN(TestHistoryLoggerContainer)
#include "tst_historyloggercontainer.moc"
