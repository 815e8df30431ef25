#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

#include "EventualWait.h"
#include "MessageLines.h"
#include "PrintFixture.h"
#include "RecordingPageDevice.h"
#include "ThreadCreationFailure.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/MarkClass.h"
#include "echogram/EchogramColorPalettes.h"

using namespace PrintFixture;

// The printable echogram of one channel: strips cut from the pings, print jobs and their files, marks.
class TestPrintableEchogramWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void jobEndsWithFiles_data();
    void jobEndsWithFiles();
    void otherChannelChangesNothing();
    void stripLengthFollowsThePage();
    void narrowStripIsCarriedOver_data();
    void narrowStripIsCarriedOver();
    void rangesWithinStrip_data();
    void rangesWithinStrip();
    void shallowRunFillsTopOfStrip();
    void unitChangeCutsStrip();
    void rangeAndUnitFloodsCutOnceAFrame_data();
    void rangeAndUnitFloodsCutOnceAFrame();
    void changesWithinAFrame_data();
    void changesWithinAFrame();
    void alarmKeepsOneEntryPerColumn_data();
    void alarmKeepsOneEntryPerColumn();
    void alarmColumnShowsItsLastValue();
    void rangeIgnoredWhileDepthInvalid();
    void refreshColumnOfRangeZero();
    void rangeIndexOutsideList();
    void markTexts_data();
    void markTexts();
    void markChannels_data();
    void markChannels();
    void markDrawnInOneStripOnly();
    void fifoInPlaceOfTheNumberFileIsNotRead();
    void jobWithoutItsThread_data();
    void jobWithoutItsThread();
};

namespace {

EsTransducerSetup* transducer(int index)
{
    ESTransducerSelectSetup* select = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    return index == 0 ? select->TransducerSetup1() : select->TransducerSetup2();
}

ESOptionsSetup* options()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

ESAlertSetup* alerts()
{
    return ESDataClass::instance()->getSetup()->getAlertSetup();
}

// A received Range index ("range") or ScalesDepth ("unit").
void receive(const QString& setting, int value)
{
    if (setting == "unit")
        options()->setScalesDepth(value);
    else
        transducer(0)->setRange(value);
}

void setDepthValid(WidgetProbe& widget, int channel, bool valid)
{
    ESDataClass::instance()->getRuntime()->setPropertyValid(QString("DepthTransducerCh%1").arg(channel + 1), valid);
    widget.setDepthValue(12.3f);
}

// The strip's pictures played onto a white canvas of the strip size.
QImage played(const QPicture& picture)
{
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    return image;
}

QRgb printColour(int sample)
{
    return ESDataClass::instance()->getColorPalettes()->getPrintColorTable().at(sample);
}

QStringList textsOf(const QPicture& picture)
{
    RecordingPageDevice device;
    QPainter painter(&device);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return device.textList();
}

} // namespace

void TestPrintableEchogramWidget::initTestCase()
{
    setUp();
}

void TestPrintableEchogramWidget::init()
{
    removeFolders();
    options()->setScalesDepth(0);
    transducer(0)->setRange(4);
    transducer(1)->setRange(4);
    transducer(0)->setOffset(0.0);
    alerts()->setAlarmShallow(10.0);
}

void TestPrintableEchogramWidget::cleanup()
{
    options()->setScalesDepth(0);
}

void TestPrintableEchogramWidget::jobEndsWithFiles_data()
{
    QTest::addColumn<bool>("attachBuffer");
    QTest::addColumn<int>("pingsToEnd");

    QTest::newRow("page complete") << true << printPageHeight() - 120;
    // Without a buffer no strip is ever printed, so no page completes.
    QTest::newRow("3600 pings") << false << 3600;
}

void TestPrintableEchogramWidget::jobEndsWithFiles()
{
    QFETCH(bool, attachBuffer);
    QFETCH(int, pingsToEnd);

    WidgetProbe widget(0, attachBuffer);
    QStringList events;
    QList<bool> completeAtEmission;
    connect(&widget, &PrintableEchogramWidget::echogramFileReady, this, [&](const QString& path) {
        events << "echogram " + path;
        completeAtEmission << (isCompletePdf(path) && QThread::currentThread() == thread());
    });
    connect(&widget, &PrintableEchogramWidget::marksFileReady, this, [&](const QString& path) {
        events << "marks " + path;
        completeAtEmission << (isCompletePdf(path) && QThread::currentThread() == thread());
    });

    clockNow = clockNow.addSecs(3600);
    pings(0, pingsToEnd - 1);
    QCOMPARE(widget.fileNumber, 1);
    pings(0, 1);
    QCOMPARE(widget.fileNumber, 2);
    QCOMPARE(widget.pingsInJob, 0);

    QTest::ignoreMessage(QtDebugMsg, "********####### Emit signal echogramFileReady, CU software");
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, eventualWaitMs);
    // The name carries the time at which the job began, in English under a German locale.
    QCOMPARE(events, (QStringList{
                         "echogram Tmp_Pdf_Echogram_Files/Ch1/HDX200_Echogram_n000001_ch1_utc2024_Mar_05-14_30_05.pdf",
                         "marks Tmp_Pdf_Marks_Files/Ch1/HDX200_Marks_n000001_ch1_utc2024_Mar_05-14_30_05.pdf"}));
    QCOMPARE(completeAtEmission, (QList<bool>{true, true}));
    clockNow = clockNow.addSecs(-3600);
}

void TestPrintableEchogramWidget::otherChannelChangesNothing()
{
    WidgetProbe widget(0);
    pings(1, 700);
    QCOMPARE(widget.stripColumns, 0);
    QCOMPARE(widget.pingsInJob, 0);
    QVERIFY(widget.newStripPending);
    QVERIFY(widget.strips().isEmpty());
    QCOMPARE(widget.fileNumber, 1);
}

void TestPrintableEchogramWidget::stripLengthFollowsThePage()
{
    const int height = printPageHeight();
    QVERIFY(height - 600 - 120 < 600);
    WidgetProbe widget(0);
    QCOMPARE(widget.stripLimit, 600);

    pings(0, 599);
    QVERIFY(widget.strips().isEmpty());
    pings(0, 1);
    QCOMPARE(widget.strips().size(), 1);
    QCOMPARE(widget.strips().at(0).stripPicture.boundingRect(), QRect(0, 0, 600, 500));
    QCOMPARE(widget.stripColumns, 0);

    const int room = height - 600 - 120;
    QCOMPARE(widget.availableLength, room);
    QCOMPARE(widget.stripLimit, room);
    pings(0, room - 1);
    QCOMPARE(widget.strips().size(), 1);
    pings(0, 1);
    // That strip completed the page: a new job began with a fresh page.
    QCOMPARE(widget.fileNumber, 2);
    QCOMPARE(widget.stripLimit, 600);
}

void TestPrintableEchogramWidget::narrowStripIsCarriedOver_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("printed");

    QTest::newRow("1 column") << 1 << false;
    QTest::newRow("4 columns") << 4 << false;
    QTest::newRow("5 columns") << 5 << true;
}

void TestPrintableEchogramWidget::narrowStripIsCarriedOver()
{
    QFETCH(int, columns);
    QFETCH(bool, printed);

    WidgetProbe widget(0);
    pings(0, columns);
    bool completed = true;
    widget.finishStrip(&completed);

    QCOMPARE(widget.strips().size(), printed ? 1 : 0);
    QCOMPARE(widget.stripColumns, printed ? 0 : columns);
    QVERIFY(!completed);
    if (printed)
        QCOMPARE(widget.strips().at(0).stripPicture.boundingRect().width(), columns);
}

void TestPrintableEchogramWidget::rangesWithinStrip_data()
{
    QTest::addColumn<int>("secondRangeIndex");
    QTest::addColumn<int>("stripsAfterChange");
    QTest::addColumn<float>("printRange");

    QTest::newRow("20 m and 100 m: one strip at 100 m") << 4 << 0 << 100.0f;
    QTest::newRow("20 m and 150 m: cut, the next strip at 150 m") << 5 << 1 << 150.0f;
}

void TestPrintableEchogramWidget::rangesWithinStrip()
{
    QFETCH(int, secondRangeIndex);
    QFETCH(int, stripsAfterChange);
    QFETCH(float, printRange);

    transducer(0)->setRange(2);
    WidgetProbe widget(0);
    setDepthValid(widget, 0, true);
    QCOMPARE(widget.printRange, 20.0f);
    pings(0, 10, "20");
    transducer(0)->setRange(secondRangeIndex);

    QCOMPARE(widget.strips().size(), stripsAfterChange);
    QCOMPARE(widget.printRange, printRange);
    if (stripsAfterChange == 1) {
        QCOMPARE(widget.strips().at(0).range, 20);
        QCOMPARE(widget.stripColumns, 0);
    } else {
        QCOMPARE(widget.stripColumns, 10);
    }
    setDepthValid(widget, 0, false);
}

void TestPrintableEchogramWidget::shallowRunFillsTopOfStrip()
{
    transducer(0)->setRange(2);
    WidgetProbe widget(0);
    setDepthValid(widget, 0, true);
    for (int i = 0; i < 10; ++i)
        ping(0, "20", "-100", 200);
    transducer(0)->setRange(4);
    for (int i = 0; i < 10; ++i)
        ping(0, "100", "-100", 100);
    widget.finishStrip(nullptr);

    QCOMPARE(widget.strips().size(), 1);
    const ImageData strip = widget.strips().at(0);
    QCOMPARE(strip.range, 100);
    const QImage image = played(strip.stripPicture);
    // The 20 m pings (x 580 to 589) fill rows 0 to 99; the 100 m pings (x 590 to 599) the whole height.
    // Row 50 carries the shallow-alarm line (10 m).
    for (int y : {0, 20, 99})
        QCOMPARE(image.pixel(585, y), printColour(200));
    for (int y : {100, 300, 499})
        QCOMPARE(image.pixel(585, y), qRgb(255, 255, 255));
    for (int y : {0, 99, 100, 300, 499})
        QCOMPARE(image.pixel(595, y), printColour(100));
    QCOMPARE(image.pixel(575, 300), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(585, 50), qRgb(255, 0, 0));
    image.save("strip_20m_then_100m.png");
    setDepthValid(widget, 0, false);
}

void TestPrintableEchogramWidget::unitChangeCutsStrip()
{
    WidgetProbe widget(0);
    setDepthValid(widget, 0, true);
    pings(0, 10);
    options()->setScalesDepth(1);

    QCOMPARE(widget.strips().size(), 1);
    QCOMPARE(widget.strips().at(0).unitText, QString("m"));
    QCOMPARE(widget.strips().at(0).range, 100);
    pings(0, 10);
    widget.finishStrip(nullptr);
    QCOMPARE(widget.strips().size(), 2);
    QCOMPARE(widget.strips().at(1).unitText, QString("ft"));
    QCOMPARE(widget.strips().at(1).range, 300);
    setDepthValid(widget, 0, false);
}

void TestPrintableEchogramWidget::rangeAndUnitFloodsCutOnceAFrame_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QList<int>>("cycle");
    QTest::addColumn<QString>("lastUnit");
    QTest::addColumn<int>("lastRange");

    // From metres at 100 m (Range 4): feet, fathoms, metres, ... ending in feet.
    QTest::newRow("units") << "unit" << QList<int>{1, 2, 0} << "ft" << 300;
    // 20 m and 150 m lie more than six times apart: every change would cut.
    QTest::newRow("ranges") << "range" << QList<int>{2, 5} << "m" << 150;
}

// 400 changes at 100 a second, four to a 40 ms frame, with pings between them: a strip is cut at most
// once a frame, and the last setting is the one the strip after the flood is drawn in.
void TestPrintableEchogramWidget::rangeAndUnitFloodsCutOnceAFrame()
{
    QFETCH(QString, setting);
    QFETCH(QList<int>, cycle);
    QFETCH(QString, lastUnit);
    QFETCH(int, lastRange);

    WidgetProbe widget(0);
    setDepthValid(widget, 0, true);
    const int changes = 400;
    for (int i = 0; i < changes; ++i) {
        pings(0, 5);
        receive(setting, cycle.at(i % cycle.size()));
        if (i % 4 == 3)
            widget.endFrame();
    }
    const int cuts = widget.strips().size();
    QVERIFY2(cuts <= changes / 4 + 1, qPrintable(QString::number(cuts)));
    pings(0, 5);
    widget.finishStrip(nullptr);

    const ImageData last = widget.strips().last();
    QCOMPARE(last.unitText, lastUnit);
    QCOMPARE(last.range, lastRange);
    setDepthValid(widget, 0, false);
}

void TestPrintableEchogramWidget::changesWithinAFrame_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("stripUnits");
    QTest::addColumn<QList<int>>("stripRanges");

    // Each value comes after 5 pings, all within one frame; the strips are those cut until the frame has ended.
    QTest::newRow("one change, at once") << "unit" << QList<int>{1} << QStringList{"m"} << QList<int>{100};
    QTest::newRow("a change and back: at once, and at the frame's end")
        << "unit" << QList<int>{1, 0} << QStringList{"m", "ft"} << QList<int>{100, 300};
    QTest::newRow("there and back and there: once")
        << "unit" << QList<int>{1, 0, 1} << QStringList{"m"} << QList<int>{100};
    QTest::newRow("the unit in force again: nothing") << "unit" << QList<int>{0, 0} << QStringList{} << QList<int>{};
    // 150 m does not cut a strip of 100 m; 20 m after it does, once, with the strip drawn at 150 m.
    QTest::newRow("ranges: the last one at the frame's end")
        << "range" << QList<int>{5, 2, 5, 2} << QStringList{"m"} << QList<int>{150};
}

void TestPrintableEchogramWidget::changesWithinAFrame()
{
    QFETCH(QString, setting);
    QFETCH(QList<int>, values);
    QFETCH(QStringList, stripUnits);
    QFETCH(QList<int>, stripRanges);

    WidgetProbe widget(0);
    setDepthValid(widget, 0, true);
    for (int value : values) {
        pings(0, 5);
        receive(setting, value);
    }
    widget.endFrame();

    QStringList units;
    QList<int> ranges;
    for (const ImageData& strip : widget.strips()) {
        units << strip.unitText;
        ranges << strip.range;
    }
    QCOMPARE(units, stripUnits);
    QCOMPARE(ranges, stripRanges);
    setDepthValid(widget, 0, false);
}

void TestPrintableEchogramWidget::alarmKeepsOneEntryPerColumn_data()
{
    QTest::addColumn<int>("changesPerPing");

    QTest::newRow("pinging off") << 0;
    QTest::newRow("a ping every 400 changes") << 400;
}

// 180,000 alternating changes of the shallow alarm and the offset keep at most one entry per column.
void TestPrintableEchogramWidget::alarmKeepsOneEntryPerColumn()
{
    QFETCH(int, changesPerPing);

    WidgetProbe widget(0);
    for (int i = 0; i < 180000; ++i) {
        if (changesPerPing > 0 && i > 0 && i % changesPerPing == 0)
            ping(0);
        if (i % 2 == 0)
            alerts()->setAlarmShallow(i % 4 == 0 ? 20.0 : 10.0);
        else
            transducer(0)->setOffset(i % 4 == 1 ? 1.5 : 0.0);
    }

    QCOMPARE(widget.alarmValues.size(), widget.alarmColumns.size());
    QVERIFY2(widget.alarmValues.size() <= widget.stripColumns + 1, qPrintable(QString::number(widget.alarmValues.size())));
    for (int i = 1; i < widget.alarmColumns.size(); ++i)
        QVERIFY(widget.alarmColumns.at(i) > widget.alarmColumns.at(i - 1));
    // The last change (offset back to 0) with the alarm at 10 m.
    QCOMPARE(widget.alarmValues.last(), 10.0f);
    QCOMPARE(widget.alarmColumns.last(), widget.stripColumns);
}

// Within one column the line takes the last value, joined to the column before; a value passed in between is
// not drawn.
void TestPrintableEchogramWidget::alarmColumnShowsItsLastValue()
{
    WidgetProbe widget(0);
    pings(0, 10);
    alerts()->setAlarmShallow(30.0);
    alerts()->setAlarmShallow(20.0);
    pings(0, 10);
    widget.finishStrip(nullptr);

    QCOMPARE(widget.strips().size(), 1);
    const QImage image = played(widget.strips().at(0).stripPicture);
    image.save("strip_alarm_column.png");
    // 100 m over 500 rows: 10 m at row 50, 20 m at row 100, 30 m at row 150; the change lies at x 590.
    const QRgb red = qRgb(255, 0, 0);
    QCOMPARE(image.pixel(585, 50), red);
    QCOMPARE(image.pixel(595, 100), red);
    QCOMPARE(image.pixel(590, 80), red);
    QVERIFY(image.pixel(590, 130) != red);
    QVERIFY(image.pixel(595, 150) != red);
}

void TestPrintableEchogramWidget::rangeIgnoredWhileDepthInvalid()
{
    WidgetProbe widget(0);
    setDepthValid(widget, 0, false);
    pings(0, 10);
    transducer(0)->setRange(5);
    QCOMPARE(widget.printRange, 100.0f);
    QCOMPARE(widget.depthRange, 100.0);

    // When the depth becomes valid, the range in force is taken.
    setDepthValid(widget, 0, true);
    QCOMPARE(widget.printRange, 150.0f);
    QCOMPARE(widget.stripColumns, 10);
    setDepthValid(widget, 0, false);
}

void TestPrintableEchogramWidget::refreshColumnOfRangeZero()
{
    WidgetProbe widget(0);
    pings(0, 5);
    for (int tick = 0; tick < 3; ++tick)
        QMetaObject::invokeMethod(hub(), "increaseTimeFromRefresh", Qt::DirectConnection);
    pings(0, 5);
    QCOMPARE(widget.stripColumns, 11);
    widget.finishStrip(nullptr);

    QCOMPARE(widget.strips().size(), 1);
    const ImageData strip = widget.strips().at(0);
    const QImage echo = played(strip.stripPicture);
    const QImage bar = played(strip.statusPicture);
    echo.save("strip_with_refresh_column.png");
    bar.save("status_with_refresh_column.png");
    // The empty column (x 594) stays white; the bar is green under the pings with a depth and red next
    // to the empty column, whose depth is missing (the 5-pixel pen of the green segment after it
    // covers its own end).
    QCOMPARE(echo.pixel(594, 300), qRgb(255, 255, 255));
    QCOMPARE(echo.pixel(593, 300), printColour(200));
    QCOMPARE(echo.pixel(595, 300), printColour(200));
    QCOMPARE(bar.pixel(593, 498), qRgb(255, 0, 0));
    QCOMPARE(bar.pixel(590, 498), qRgb(0, 255, 0));
    QCOMPARE(bar.pixel(598, 498), qRgb(0, 255, 0));
}

void TestPrintableEchogramWidget::rangeIndexOutsideList()
{
    WidgetProbe widget(0);
    setDepthValid(widget, 0, true);
    pings(0, 10);
    const QString outside = "Range index 40 outside the range enum list of depth unit 0 (RangeValueFromEnumCalculator::%1)!";
    QTest::ignoreMessage(QtDebugMsg, qPrintable(outside.arg("getRangeValueInMeters")));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(outside.arg("getRangeValue")));
    transducer(0)->setRange(40);
    // The range read as 0 m cuts the strip; the next one has no depth scale to draw the depths with.
    QCOMPARE(widget.strips().size(), 1);
    QCOMPARE(widget.printRange, 0.0f);
    pings(0, 10);
    widget.finishStrip(nullptr);

    QCOMPARE(widget.strips().size(), 2);
    QCOMPARE(widget.strips().at(1).range, 0);
    const QImage image = played(widget.strips().at(1).stripPicture);
    for (int x = 590; x < 600; ++x)
        for (int y = 0; y < 500; ++y)
            QVERIFY(image.pixel(x, y) != qRgb(0, 0, 0));
    setDepthValid(widget, 0, false);
}

void TestPrintableEchogramWidget::markTexts_data()
{
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("printed");

    QTest::newRow("number in metres") << "12.5" << "12.5 m";
    QTest::newRow("not a number") << "abc" << "abc";
}

void TestPrintableEchogramWidget::markTexts()
{
    QFETCH(QString, depth);
    QFETCH(QString, printed);

    WidgetProbe widget(0);
    const QDateTime carried(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC);
    widget.processMark(0, "Manual Mark", carried, depth);

    const QList<MarkData> marks = widget.marks();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.at(0).text, QString("Manual Mark"));
    QCOMPARE(marks.at(0).depth, printed);
    QCOMPARE(marks.at(0).dateTime, QString("05 Mar 2024   14:30:05 (UTC)"));
}

void TestPrintableEchogramWidget::markChannels_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("marksOnChannel1");
    QTest::addColumn<int>("marksOnChannel2");

    QTest::newRow("all channels") << -1 << 1 << 1;
    QTest::newRow("channel 1") << 0 << 1 << 0;
    QTest::newRow("channel 2") << 1 << 0 << 1;
}

void TestPrintableEchogramWidget::markChannels()
{
    QFETCH(int, channel);
    QFETCH(int, marksOnChannel1);
    QFETCH(int, marksOnChannel2);

    WidgetProbe first(0);
    WidgetProbe second(1);
    emit ESDataClass::instance()->getMarkObject()->markReceived(channel, "Manual Mark", clockNow, "1.0");
    QCOMPARE(first.marks().size(), marksOnChannel1);
    QCOMPARE(second.marks().size(), marksOnChannel2);
}

void TestPrintableEchogramWidget::markDrawnInOneStripOnly()
{
    WidgetProbe widget(0);
    pings(0, 10);
    emit ESDataClass::instance()->getMarkObject()->markReceived(0, "Manual Mark", clockNow, "1.0");
    pings(0, 10);
    widget.finishStrip(nullptr);
    pings(0, 10);
    widget.finishStrip(nullptr);

    QCOMPARE(widget.strips().size(), 2);
    QVERIFY(textsOf(widget.strips().at(0).marksPicture).join(' ').contains("Manual Mark"));
    QVERIFY(!textsOf(widget.strips().at(1).marksPicture).join(' ').contains("Manual Mark"));
}

// A FIFO named like the job-number file: refused, the widget is built (the open does not wait for a writer)
// and numbers its jobs from 1.
void TestPrintableEchogramWidget::fifoInPlaceOfTheNumberFileIsNotRead()
{
    const QString path = "Tmp_Pdf_Echogram_Files/Newest_File_Number_Ch1";
    QVERIFY(QDir().mkpath("Tmp_Pdf_Echogram_Files"));
    QCOMPARE(::mkfifo(qPrintable(path), 0644), 0);
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Print job number file is not a regular file, not read: " + path));
    WidgetProbe widget(0, false);
    QCOMPARE(widget.fileNumber, 1);
}

QTEST_MAIN(TestPrintableEchogramWidget)
void TestPrintableEchogramWidget::jobWithoutItsThread_data()
{
    QTest::addColumn<bool>("firstJob");

    QTest::newRow("the first job") << true;
    QTest::newRow("a job that follows") << false;
}

// The system refuses a job's thread: the job is not made, nothing is handed to it (the strips are handed to a
// job blocking), and one line says which pings are not printed. Once as many pings have come as a job takes,
// the next job is made and prints; the ending waits only for the jobs that ran.
void TestPrintableEchogramWidget::jobWithoutItsThread()
{
    QFETCH(bool, firstJob);
    const int jobPings = PrintableEchogramWidget::pingsPerJob;
    MessageLines lines("Thread not started");
    std::unique_ptr<WidgetProbe> widget;
    std::unique_ptr<QSignalSpy> announced;
    {
        ThreadCreationFailure::Scope failure(firstJob ? 0 : 1);
        widget = std::make_unique<WidgetProbe>(0);
        announced = std::make_unique<QSignalSpy>(widget.get(), &PrintableEchogramWidget::echogramFileReady);
        for (int job = firstJob ? 1 : 0; job < 2; ++job)
            QTest::ignoreMessage(QtDebugMsg, "********####### Emit signal echogramFileReady, CU software");
        // The first job ends with its page or its last ping.
        for (int ping = 0; !firstJob && ping < jobPings && widget->printer; ++ping)
            pings(0, 1);
    }
    const int numbersTaken = firstJob ? 0 : 1;
    QCOMPARE(lines.lines, QStringList{"Thread not started: Print job of channel 1: Resource temporarily "
                                      "unavailable; the next 3600 pings of channel 1 are not printed"});
    QVERIFY(!widget->printer);
    QCOMPARE(widget->fileNumber, numbersTaken);

    pings(0, jobPings - 1);
    QVERIFY(!widget->printer);
    QCOMPARE(widget->fileNumber, numbersTaken);
    pings(0, 1);
    QVERIFY(widget->printer);
    QCOMPARE(widget->fileNumber, numbersTaken + 1);
    QCOMPARE(widget->pingsInJob, 1);
    pings(0, widget->stripLimit);
    QVERIFY(!widget->strips().isEmpty());

    widget->endPrinting();
    QVERIFY(widget->waitForPrintJobs(QDeadlineTimer(60000)));
    QCOMPARE(announced->size(), numbersTaken + 1);
    // The jobs end on threads of their own: the one before the refused thread may be announced after the one
    // made since.
    const QString number = QString("_n%1_ch1_").arg(numbersTaken + 1, 6, 10, QChar('0'));
    QStringList files;
    for (const QList<QVariant>& arguments : qAsConst(*announced))
        files << arguments.at(0).toString();
    const QStringList made = files.filter(number);
    QVERIFY2(made.size() == 1, qPrintable(files.join(", ")));
    QVERIFY(isCompletePdf(made.first()));
    QCOMPARE(lines.lines.size(), 1);
}

#include "tst_printableechogramwidget.moc"
