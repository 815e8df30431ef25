/*
 * Feeds marks to a MarksWidget and checks what comes out in two ways: the label, time and row
 * lists it returns, and the pixels of an image it paints. Marks enter directly through
 * addLabelAtTime, as a loaded history, or through the signals of the shared hub and mark object,
 * which count only while live marks are enabled. Lines are found as the columns of one image row
 * that differ from the background, so a position can be worked out by hand from a mark's age. The
 * clock is pinned before the first test because ageing depends on it.
 */
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSignalSpy>
#include <QtTest>

#include "core/ApplicationClock.h"
#include "data/ESDataClass.h"
#include "data/MarkClass.h"
#include "echogram/MarksWidget.h"
#include "echogram/MultipleES_TransducersBuffer.h"

// Event marks of one channel: classification, abbreviated labels, positions by age, limits and drawing.
// Time scale 600 s on a 600 x 500 canvas: one pixel per second.
class TestMarksWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void classification_data();
    void classification();
    void liveLabels_data();
    void liveLabels();
    void historyAndPrintLabels_data();
    void historyAndPrintLabels();
    void otherChannelsAreIgnored();
    void positionsByAge();
    void liveMarkSitsAtRightEdge();
    void markOnAnotherThreadIsSentOnlyItsChannelsPings_data();
    void markOnAnotherThreadIsSentOnlyItsChannelsPings();
    void marksOlderThanOneDayGo();
    void labelRows();
    void limitRemovesOldestNonRebootMark();
    void limitWithOnlyRebootMarks();
    void boxesOnly();
    void shownTypeSelectsGroup();
    void renderToPicture();
    void historyLoadKeepsOlderRebootMarks();

private:
    static QImage draw(MarksWidget& marks);
};

namespace {

// Local time, unlike the UTC clock below. Ages given to addAged are differences between two local
// times, so the zone of the machine does not enter into them.
const QDateTime markTime(QDate(2024, 3, 5), QTime(9, 7, 8));

QDateTime fixedUtc()
{
    return QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0), Qt::UTC);
}

// A widget for channel 0 with a 600 s scale and room for 60 marks unless a test asks for another
// limit.
struct Marks
{
    explicit Marks(int maxMarks = 60)
        : widget(0, 600, QSize(600, 500), maxMarks)
    {
    }
    // Live marks, all at the same time of day.
    void add(const QStringList& texts)
    {
        for (const QString& text : texts)
            widget.addLabelAtTime(0, text, markTime);
    }
    // A history mark of the given age.
    void addAged(const QString& text, int age, int isLastFromFile = 2)
    {
        // The age is carried by the newest time, not by the mark: age 300 means that the newest
        // data is 300 s after markTime, which puts the line at column 599 - 300 = 299.
        const QDateTime newest = markTime.addSecs(age);
        widget.addLabelAtTime(0, text, markTime, true, isLastFromFile, newest, markTime);
    }
    MarksWidget widget;
};

// The default row 250 is crossed by the mark lines but lies below the box of a first mark, which
// starts near the top, so lines and boxes can be told apart.
QColor pixel(const QImage& image, int x, int y = 250)
{
    return QColor(image.pixel(x, y));
}

// Columns of the middle row that are not background.
QList<int> lineColumns(const QImage& image)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, 250) != qRgb(0, 0, 64))
            columns << x;
    }
    return columns;
}

} // namespace

QImage TestMarksWidget::draw(MarksWidget& marks)
{
    QImage image(600, 500, QImage::Format_RGB32);
    // The same colour as the one lineColumns takes for background. If the two differ, every column
    // counts as a line.
    image.fill(QColor(0, 0, 64));
    QPainter painter(&image);
    marks.drawMarks(&painter);
    // Painting ends before the image is returned, so that no painter is still active on it when it
    // is handed over.
    painter.end();
    return image;
}

void TestMarksWidget::initTestCase()
{
    ESDataClass::instance();
    setSystemUtcClock(&fixedUtc);
    setUtcCorrectionValid(true);
}

void TestMarksWidget::classification_data()
{
    QTest::addColumn<QString>("text");
    // The group is the shown type that selects the mark: 0, 1 or 2. Type 3 shows all groups.
    QTest::addColumn<int>("group");
    QTest::addColumn<QColor>("line");
    const QColor white(255, 255, 255), red(255, 0, 0), orange(255, 158, 0);
    QTest::newRow("alarm") << "Shallow Alarm" << 0 << red;
    QTest::newRow("alert") << "Alert lost" << 0 << red;
    QTest::newRow("warning") << "Warn depth" << 0 << orange;
    // Both a warning and an alarm word are present. The warning stands first in the text and gives
    // orange, not the red of an alarm.
    QTest::newRow("first keyword decides") << "Warn: Alarm later" << 0 << orange;
    QTest::newRow("reboot") << "Reboot" << 0 << orange;
    QTest::newRow("manual") << "Manual Mark" << 0 << white;
    // A range mark stays in group 1 even when its text also contains auto.
    QTest::newRow("range with auto") << "Range=50m auto" << 1 << white;
    QTest::newRow("auto") << "auto gain" << 2 << white;
    QTest::newRow("setting") << "Gain=5" << 1 << white;
    QTest::newRow("empty") << "" << 1 << white;
    // Lower-case alarm gives neither the red line nor group 0, yet upper-case AUTO still leads to
    // group 2, just as auto does.
    QTest::newRow("keywords are case-sensitive") << "alarm AUTO" << 2 << white;
}

void TestMarksWidget::classification()
{
    QFETCH(QString, text);
    QFETCH(int, group);
    Marks m;
    m.add({text});
    m.widget.changeMarkVisibility(1);
    // A mark of group 1 must appear for types 1 and 3 and vanish for 0 and 2. Its line is sought
    // at column 599 because a live mark without pings after it has age zero.
    for (int shown = 0; shown <= 3; ++shown) {
        m.widget.changeShownMarkType(shown);
        const QImage image = draw(m.widget);
        if (shown == group || shown == 3) {
            QTEST(pixel(image, 599), "line");
            QCOMPARE(m.widget.getLabels(), QList<QString>({text}));
        } else {
            QCOMPARE(lineColumns(image), QList<int>());
            // A hidden mark keeps its place in the lists as an empty string, so that an index
            // means the same mark under every shown type.
            QCOMPARE(m.widget.getLabels(), QList<QString>({QString()}));
            QCOMPARE(m.widget.getTimes(), QList<QString>({QString()}));
        }
    }
}

void TestMarksWidget::liveLabels_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("times");
    const QString full = "09:07:08", cut = "09:07";
    // A newer mark of the same sort shortens the older one: the label becomes an abbreviation and
    // the time loses its seconds. The newest range stays in full.
    QTest::newRow("two ranges") << QStringList{"Range=50m", "Range=100m"} << QStringList{"R", "Range=100m"}
                                << QStringList{cut, full};
    QTest::newRow("acknowledged alarm") << QStringList{"Alarm Ack", "Alarm deep"} << QStringList{"UA", "Alarm deep"}
                                        << QStringList{cut, full};
    // Warnings and alarms count as one sort, so an alarm shortens an earlier warning, and the next
    // row shows the reverse.
    QTest::newRow("warning") << QStringList{"Warn shallow", "Alr x"} << QStringList{"W", "Alr x"} << QStringList{cut, full};
    QTest::newRow("alarm") << QStringList{"Alarm deep", "Warn x"} << QStringList{"A", "Warn x"} << QStringList{cut, full};
    // Of the other marks the newest three stay in full, so the fourth one shortens only TVG=65%.
    QTest::newRow("fourth other mark")
        << QStringList{"TVG=65%", "Gain=1", "Power=50%", "Manual Mark"}
        << QStringList{"T", "Gain=1", "Power=50%", "Manual Mark"} << QStringList{cut, full, full, full};
    // With nine marks the first six are shortened. Reboot keeps its whole word and loses only the
    // seconds, and a text without an abbreviation of its own, such as x, becomes S.
    QTest::newRow("other abbreviations")
        << QStringList{"Gain=1", "Power=50%", "Manual Mark", "Reboot", "Pulse=2", "x", "y", "z", "w"}
        << QStringList{"G", "P", "M", "Reboot", "S", "S", "y", "z", "w"}
        << QStringList{cut, cut, cut, cut, cut, cut, full, full, full};
    // Each sort is counted by itself: Range=6 shortens Range=5 but leaves the alarm and the gain
    // mark between them alone.
    QTest::newRow("sorts kept apart") << QStringList{"Range=5", "Alarm", "Gain=1", "Range=6"}
                                      << QStringList{"R", "Alarm", "Gain=1", "Range=6"} << QStringList{cut, full, full, full};
}

void TestMarksWidget::liveLabels()
{
    QFETCH(QStringList, texts);
    Marks m;
    QSignalSpy updated(&m.widget, &MarksWidget::widgetUpdated);
    m.add(texts);
    // Each live mark announces one update, while the history marks further down are added without
    // any.
    QCOMPARE(updated.count(), texts.size());
    m.widget.changeShownMarkType(3);
    QTEST(QStringList(m.widget.getLabels()), "labels");
    QTEST(QStringList(m.widget.getTimes()), "times");
}

void TestMarksWidget::historyAndPrintLabels_data()
{
    QTest::addColumn<bool>("printMode");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("times");
    const QStringList texts{"Reboot", "Depth change", "Range=5m", "Alarm Ack", "TVG=3"};
    // History marks are shortened even when no newer mark of their sort follows. Print mode keeps
    // the full text and the seconds for the same input.
    QTest::newRow("history") << false << QStringList{"Reboot", "S", "R", "UA", "T"} << QStringList{"09:07", "09:07", "09:07", "09:07", "09:07"};
    QTest::newRow("print") << true << texts << QStringList{"09:07:08", "09:07:08", "09:07:08", "09:07:08", "09:07:08"};
}

void TestMarksWidget::historyAndPrintLabels()
{
    QFETCH(bool, printMode);
    Marks m;
    m.widget.setPrintMode(printMode);
    QSignalSpy updated(&m.widget, &MarksWidget::widgetUpdated);
    for (const QString& text : {"Reboot", "Depth change", "Range=5m", "Alarm Ack", "TVG=3"})
        m.addAged(text, 10, 1);
    QCOMPARE(updated.count(), 0);
    m.widget.changeShownMarkType(3);
    QTEST(QStringList(m.widget.getLabels()), "labels");
    QTEST(QStringList(m.widget.getTimes()), "times");

    Marks live;
    live.widget.setPrintMode(printMode);
    live.add({"Range=5m", "Range=6m"});
    live.widget.changeShownMarkType(3);
    // Print mode also overrides the shortening of live marks, which would otherwise turn the first
    // range into R.
    QCOMPARE(live.widget.getLabels().first(), printMode ? QString("Range=5m") : QString("R"));
}

void TestMarksWidget::otherChannelsAreIgnored()
{
    MarksWidget marks(1, 600, QSize(600, 500), 60);
    marks.changeShownMarkType(3);
    marks.addLabelAtTime(0, "Alarm", markTime);
    QCOMPARE(marks.getLabels().size(), 0);
    // Channel -1 on a mark addresses every widget, so the widget of channel 1 takes it. A widget
    // built with channel -1, as below, takes the marks of all channels.
    marks.addLabelAtTime(-1, "Alarm", markTime);
    marks.addLabelAtTime(1, "Gain=1", markTime);
    QCOMPARE(marks.getLabels(), QList<QString>({"Alarm", "Gain=1"}));

    MarksWidget all(-1, 600, QSize(600, 500), 60);
    all.changeShownMarkType(3);
    all.addLabelAtTime(0, "Alarm", markTime);
    all.addLabelAtTime(1, "Alarm", markTime);
    QCOMPARE(all.getLabels().size(), 2);
}

void TestMarksWidget::positionsByAge()
{
    Marks m;
    m.addAged("Gain=1", 300);
    m.widget.changeShownMarkType(3);
    m.widget.changeMarkVisibility(1);
    // The column is 599 - (age - offset) * 600 / scale. Age 300 gives 299, an offset of 60 s moves
    // it to 599 - 240 = 359, and a scale of 1200 s halves the distance to 150 and gives 449.
    QCOMPARE(lineColumns(draw(m.widget)), QList<int>({299}));
    m.widget.setTimeScaleAndOffset(600, 60);
    QCOMPARE(lineColumns(draw(m.widget)), QList<int>({359}));
    m.widget.setTimeScaleAndOffset(1200, 0);
    QCOMPARE(lineColumns(draw(m.widget)), QList<int>({449}));
}

void TestMarksWidget::liveMarkSitsAtRightEdge()
{
    Marks m;
    m.widget.setLiveMarksEnabled(true);
    m.widget.changeMarkVisibility(1);
    MultipleES_TransducersBuffer* hub = ESDataClass::instance()->getTransducersBuffer();
    // Pings that come before the mark must not age it, whichever channel they belong to.
    emit hub->sigES_NewData(0, 10);
    emit hub->sigES_NewData(1, 10);
    emit hub->sigES_NewData(0, 10);
    // A received mark arrives between two pings.
    emit ESDataClass::instance()->getMarkObject()->markReceived(0, "Gain=1", markTime, "12.0");
    m.widget.changeShownMarkType(3);
    QCOMPARE(m.widget.getLabels(), QList<QString>({"Gain=1"}));
    m.widget.updateMarkIndexes(0, true);
    QCOMPARE(lineColumns(draw(m.widget)), QList<int>({599}));
    // Each ping of the mark's own channel moves it one column to the left, so 100 of them take the
    // line from 599 to 499.
    for (int i = 0; i < 100; ++i)
        emit hub->sigES_NewData(0, 10);
    QCOMPARE(lineColumns(draw(m.widget)), QList<int>({499}));

    m.widget.setLiveMarksEnabled(false);
    // With live marks disabled the signal no longer adds a mark, and the one already held stays.
    emit ESDataClass::instance()->getMarkObject()->markReceived(0, "Gain=2", markTime, "12.0");
    QCOMPARE(m.widget.getLabels().size(), 1);
}

// Marks drawn on a renderer's thread: no ping is posted to that thread, so that it is not woken for them, shown or
// not; a mark received between pings is aged only by its own channel's pings after it, even when the thread is
// busy and takes the mark only after all of them were announced.
void TestMarksWidget::markOnAnotherThreadIsSentOnlyItsChannelsPings_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("column");
    // Only the pings of channel 0 in the second list count: two of them give 599 - 2 = 597, one
    // gives 598 and none leaves the mark at 599.
    QTest::newRow("other channel only before") << QList<int>{1, 1} << QList<int>{0, 1, 0, 1} << 597;
    QTest::newRow("own pings before do not age it") << QList<int>{0, 0, 0, 1} << QList<int>{1, 0} << 598;
    QTest::newRow("none after") << QList<int>{0, 1, 0} << QList<int>{1, 1} << 599;
}

void TestMarksWidget::markOnAnotherThreadIsSentOnlyItsChannelsPings()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(int, column);
    QThread drawing;
    // Created without a parent, since Qt does not move an object with a parent to another thread.
    // It is set up before the move, and deleteLater on finished destroys it once the thread ends.
    auto* marks = new MarksWidget(0, 600, QSize(600, 500), 60);
    marks->setLiveMarksEnabled(true);
    marks->changeMarkVisibility(1);
    marks->changeShownMarkType(3);
    connect(&drawing, &QThread::finished, marks, &QObject::deleteLater);
    marks->moveToThread(&drawing);
    drawing.start();

    // Counts the calls posted to the marks, on their thread.
    struct PostedCalls : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Qt delivers queued signals and queued invokeMethod calls as MetaCall events.
            // Returning false lets them through, so counting changes nothing.
            count += event->type() == QEvent::MetaCall;
            return false;
        }
    };
    PostedCalls posted;
    // An event filter works only when it lives in the same thread as the object it watches, so it
    // moves before it is installed.
    posted.moveToThread(&drawing);
    QMetaObject::invokeMethod(marks, [&] { marks->installEventFilter(&posted); }, Qt::BlockingQueuedConnection);
    posted.count = 0;

    // The drawing thread is held busy while the pings and the mark come.
    QSemaphore busy;
    QSemaphore release;
    QMetaObject::invokeMethod(marks, [&] {
        busy.release();
        release.acquire();
    });
    // Waits until the drawing thread is really inside the hold. Without this the mark could be
    // taken before the later pings are announced, and the busy case would not be tested.
    busy.acquire();
    MultipleES_TransducersBuffer* hub = ESDataClass::instance()->getTransducersBuffer();
    for (int channel : before)
        emit hub->sigES_NewData(channel, 10);
    emit ESDataClass::instance()->getMarkObject()->markReceived(0, "Gain=1", markTime, "12.0");
    for (int channel : after)
        emit hub->sigES_NewData(channel, 10);
    release.release();
    int calls = 0;
    QList<int> columns;
    QMetaObject::invokeMethod(
        marks,
        [&] {
            // The hold, the mark and this call.
            calls = posted.count;
            columns = lineColumns(draw(*marks));
            marks->removeEventFilter(&posted);
            // Only the thread an object lives in may push it to another one, so the filter is sent
            // back from here, before it is destroyed on the main thread.
            posted.moveToThread(QCoreApplication::instance()->thread());
        },
        Qt::BlockingQueuedConnection);
    drawing.quit();
    drawing.wait();
    // Compared only after the thread has stopped: a failed QCOMPARE returns at once, and
    // destroying a QThread that still runs aborts the program. A single posted ping would already
    // make the count 4.
    QCOMPARE(calls, 3);
    QCOMPARE(columns, QList<int>({column}));
}

void TestMarksWidget::marksOlderThanOneDayGo()
{
    Marks m;
    // One second past the limit, while the next mark lies exactly on it and stays. Adding does not
    // remove old marks, drawing does, and a reboot mark has no exemption from the age limit.
    m.addAged("Reboot", 86401);
    m.addAged("Gain=1", 86400);
    m.widget.changeShownMarkType(3);
    QCOMPARE(m.widget.getLabels().size(), 2);
    draw(m.widget);
    QCOMPARE(m.widget.getLabels(), QList<QString>({"G"}));
    QCOMPARE(m.widget.getRows().size(), 1);

    // Live ageing: a mark loaded at the newest point's time, with the clock one day and a second later.
    Marks live;
    // The reference equals the point's own time, so the mark has age zero when loaded. Enabling
    // live marks ages it by the clock, 86401 s, and it goes at once without a draw.
    live.widget.addMarksFromHistory(fixedUtc().addSecs(-86401),
                                    {BasicHistoryPoint(fixedUtc().addSecs(-86401), 0, HistoryDepths(), {"Gain=1", true})});
    live.widget.changeShownMarkType(3);
    QCOMPARE(live.widget.getLabels().size(), 1);
    live.widget.setLiveMarksEnabled(true);
    QCOMPARE(live.widget.getLabels().size(), 0);
}

void TestMarksWidget::labelRows()
{
    Marks m;
    QStringList texts;
    for (int i = 0; i < 14; ++i)
        texts << QString("Gain=%1").arg(i);
    m.add(texts);
    m.add({"Alarm"});
    m.widget.changeShownMarkType(3);
    // Rows advance by 33 from 3 to 3 + 12 * 33 = 399, which makes 13 rows. The 14th mark starts
    // again at 3 and the alarm takes 36.
    QCOMPARE(m.widget.getRows(), QList<int>({3, 36, 69, 102, 135, 168, 201, 234, 267, 300, 333, 366, 399, 3, 36}));
    // The Basic view advances for its own marks and repeats its last row for the alarm.
    m.widget.changeShownMarkType(1);
    QCOMPARE(m.widget.getRows().mid(12), QList<int>({399, 3, 3}));
    m.widget.changeShownMarkType(0);
    // Hidden gain marks sit at -10, above the canvas, and use up no row, so the alarm gets the
    // first one.
    QCOMPARE(m.widget.getRows().mid(12), QList<int>({-10, -10, 3}));
}

void TestMarksWidget::limitRemovesOldestNonRebootMark()
{
    Marks m;
    QStringList texts{"Reboot"};
    // Sixty gain marks after the reboot mark make 61, one over the limit. The reboot mark is older
    // but is spared, so Gain=1 goes.
    for (int i = 1; i < 61; ++i)
        texts << QString("Gain=%1").arg(i);
    m.add(texts);
    m.widget.changeShownMarkType(3);
    const QList<QString> labels = m.widget.getLabels();
    QCOMPARE(labels.size(), 60);
    QCOMPARE(labels.at(0), QString("Reboot"));
    QCOMPARE(labels.at(1), QString("G"));
    QCOMPARE(labels.last(), QString("Gain=60"));
    QVERIFY(!labels.contains("Gain=1"));
}

void TestMarksWidget::limitWithOnlyRebootMarks()
{
    Marks m;
    // The widget is filled to its limit with reboot marks, oldest first, with ages from 600 down
    // to 541. The gain mark then forces one of them out, because no other kind is left to remove.
    for (int i = 0; i < 60; ++i)
        m.addAged(QString("Reboot %1").arg(i), 600 - i, 1);
    m.add({"Gain=1"});
    // All three lists must keep the same length under every shown type, since they are read by a
    // common index.
    for (int shown = 0; shown <= 3; ++shown) {
        m.widget.changeShownMarkType(shown);
        QCOMPARE(m.widget.getLabels().size(), 60);
        QCOMPARE(m.widget.getTimes().size(), 60);
        QCOMPARE(m.widget.getRows().size(), 60);
    }
    m.widget.changeShownMarkType(3);
    QCOMPARE(m.widget.getLabels().first(), QString("Reboot"));
    QCOMPARE(m.widget.getLabels().last(), QString("Gain=1"));
    // Rows 3, 36, ... 399 repeat; the 60th mark stood at 234.
    QCOMPARE(m.widget.getRows().last(), 267);
    QCOMPARE(draw(m.widget).size(), QSize(600, 500));
}

void TestMarksWidget::boxesOnly()
{
    Marks m;
    m.addAged("Alarm", 300);
    QSignalSpy updated(&m.widget, &MarksWidget::widgetUpdated);
    // Value 1 draws only lines, 2 only boxes, 3 both and 0 nothing.
    m.widget.changeMarkVisibility(2);
    QCOMPARE(updated.count(), 1);
    QVERIFY(m.widget.isShown());
    const QImage image = draw(m.widget);
    QCOMPARE(lineColumns(image), QList<int>());
    // The box ends at column x - 1 and is filled with the box colour over the background.
    QVERIFY(pixel(image, 298, 4) != QColor(0, 0, 64));
    QCOMPARE(pixel(image, 300, 4), QColor(0, 0, 64));

    m.widget.changeMarkVisibility(3);
    QCOMPARE(pixel(draw(m.widget), 299), QColor(255, 0, 0));
    m.widget.setPrintMode(true);
    m.widget.changeShownMarkType(3);
    m.widget.changeMarkVisibility(1);
    m.addAged("Gain=1", 100);
    // In print mode the line of an ordinary mark is black instead of white. Age 100 puts it at 599
    // - 100 = 499.
    QCOMPARE(pixel(draw(m.widget), 499), QColor(0, 0, 0));
    m.widget.changeMarkVisibility(0);
    QVERIFY(!m.widget.isShown());
    QCOMPARE(lineColumns(draw(m.widget)), QList<int>());
}

void TestMarksWidget::shownTypeSelectsGroup()
{
    Marks m;
    m.addAged("Gain=1", 100, 0);
    m.addAged("Alarm", 200, 0);
    m.addAged("auto tvg", 300, 0);
    m.widget.changeMarkVisibility(1);
    // Indexed by shown type: the alarm of age 200 at 399, the gain mark of age 100 at 499, the
    // auto mark of age 300 at 299, then all three from left to right as lineColumns scans them.
    const QList<int> expected[] = {{399}, {499}, {299}, {299, 399, 499}};
    for (int shown = 0; shown <= 3; ++shown) {
        m.widget.changeShownMarkType(shown);
        QCOMPARE(lineColumns(draw(m.widget)), expected[shown]);
    }
}

void TestMarksWidget::renderToPicture()
{
    Marks m;
    m.add({"Alarm"});
    // Rendering needs both print mode and a picture device. The message must be announced before
    // the call, and the test fails if it does not come.
    QTest::ignoreMessage(QtDebugMsg, "Bug in MarksWidget::renderToPicture()!");
    m.widget.renderToPicture();
    m.widget.setPrintMode(true);
    QTest::ignoreMessage(QtDebugMsg, "Bug in MarksWidget::renderToPicture()!");
    m.widget.renderToPicture();

    QPicture picture;
    m.widget.setPictureDevice(&picture);
    m.widget.renderToPicture();
    QVERIFY(!picture.isNull());
    // A successful rendering empties the widget, so its marks have to be added again for another
    // picture.
    m.widget.changeShownMarkType(3);
    QCOMPARE(m.widget.getLabels().size(), 0);
}

void TestMarksWidget::historyLoadKeepsOlderRebootMarks()
{
    MarksWidget marks(0, 86400, QSize(600, 500), 3);
    const QDateTime reference = fixedUtc();
    QList<BasicHistoryPoint> points;
    const QStringList texts{"Reboot", "Gain=1", "Reboot", "", "Gain=2", "Range=3", "TVG=4"};
    // Seven points one hour apart, oldest first, from 03:00 to 09:00. The one at 06:00 has no text
    // and its flag is false, so it yields no mark.
    for (int i = 0; i < texts.size(); ++i) {
        BasicHistoryPoint point(reference.addSecs(-3600 * (texts.size() - i)), 0, HistoryDepths(),
                                {texts.at(i), !texts.at(i).isEmpty()});
        point.drawingTime = point.time;
        points << point;
    }
    QSignalSpy updated(&marks, &MarksWidget::widgetUpdated);
    marks.addMarksFromHistory(reference, points);
    // The whole load announces one update, not one for each mark.
    QCOMPARE(updated.count(), 1);
    // Picked from the newest: TVG=4, Range=3, Gain=2, then only reboot marks. While they are added the
    // limit removes the oldest marks that are not reboot marks.
    marks.changeShownMarkType(3);
    // Gain=1 is never picked, as the three newest marks already fill the limit. The two reboot
    // marks make five, and removing Gain=2 and Range=3 brings the count back to three.
    QCOMPARE(marks.getLabels(), QList<QString>({"Reboot", "Reboot", "T"}));
    QCOMPARE(marks.getTimes(), QList<QString>({"03:00", "05:00", "09:00"}));
}

// Drawing labels with QPainter needs a GUI application object for its fonts, so the guiless main
// would not do here.
QTEST_MAIN(TestMarksWidget)
#include "tst_markswidget.moc"
