/*
 * Drives a TimeMarks object through layouts, updates and repaints, and compares its tick lines,
 * labels and drawn pixels with values worked out by hand. Two globals stand in for time: clockNow,
 * which the application clock returns, and systemMs, which the marks read as their millisecond
 * clock. A test sets these first, then builds an Axis, which lays the marks out at that moment. It
 * then advances one or both clocks and calls updateAndMoveTimeMarks, which either shifts the
 * existing marks or builds them anew. The globals outlive a test, so a value left unset is
 * inherited from the test before.
 */
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <ctime>

#include "core/ApplicationClock.h"
#include "echogram/TimeMarks.h"
#include "widgets/ThemeColorSingleton.h"

// The time axis of an echogram view, with the application clock and the pause clock moved by the test.
class TestTimeMarks : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase before the first test and cleanupTestCase after the last; a slot
    // ending in _data fills the table of rows for the slot of the same name.
    void initTestCase();
    void cleanupTestCase();
    void ticksAndLabelsPerRange_data();
    void ticksAndLabelsPerRange();
    void labelsCentredOverTheirTick();
    void tickWidths_data();
    void tickWidths();
    void halfSizeScale();
    void rebuildOrMove_data();
    void rebuildOrMove();
    void rebuiltAsMadeAfresh_data();
    void rebuiltAsMadeAfresh();
    void slowUpdatesMoveOnePixelInTen();
    void newMinuteAddsTickAtRightEdge();
    void themeColourNameOnLabels();
    void zeroSizeIsHarmless();
    void localOffsetFollowed_data();
    void localOffsetFollowed();
};

namespace {

// A default QDateTime is invalid, so a test gives this a value before it makes an Axis.
QDateTime clockNow;
qint64 systemMs = 0;

QDateTime testClock()
{
    return clockNow;
}

// Days 5 and 6 are used so that a range ending shortly after midnight on the 6th reaches back into
// the 5th and has a 0:00 label.
QDateTime at(int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second, ms), Qt::UTC);
}

// A view with its time marks. The view is declared before the marks because they are constructed
// with its address; destruction runs the other way, so the marks go while the parent of their
// labels still exists.
struct Axis
{
    Axis(double minutes, int width, int height)
        : marks(&view, width, height)
    {
        view.resize(width, height);
        // The lambda captures nothing and reads the global, so a later change of systemMs reaches
        // the marks without another call.
        marks.setMillisecondClock([] { return systemMs; });
        marks.setTimeScale(minutes);
        // Comes last, so that the layout sees the view's size, the test's clock and the time scale
        // together.
        marks.resizeTimeMarks(width, height);
    }
    QStringList labels() const
    {
        QStringList texts;
        for (QLabel* label : marks.getTimeLabels())
            texts << label->text();
        return texts;
    }
    QList<double> xs() const
    {
        QList<double> result;
        for (const QLineF& tick : marks.getTickLines())
            result << tick.x1();
        return result;
    }
    // Tick lengths in whole pixels, oldest tick first, as the line runs from its upper end y1 down
    // to y2.
    QList<int> lengths() const
    {
        QList<int> result;
        for (const QLineF& tick : marks.getTickLines())
            result << int(tick.y2() - tick.y1());
        return result;
    }
    QWidget view;
    TimeMarks marks;
};

} // namespace

void TestTimeMarks::initTestCase()
{
    // Labels show local time, so the zone is fixed to keep the expected texts independent of the
    // computer. tzset makes the C library read the changed variable.
    qputenv("TZ", "UTC");
    tzset();
    setSystemUtcClock(&testClock);
}

void TestTimeMarks::cleanupTestCase()
{
    setSystemUtcClock(nullptr);
}

// For the first row the axis runs from 8:53:30 to 9:03:30 at one pixel a second: the ticks are
// 8:54 to 9:03, the second is 8:55 (medium) and the seventh 9:00 (long). In the row ending at 0:50
// after 12 hours, the ticks start at 12:50, so the third is 13:00, a full hour without a label and
// therefore medium.
void TestTimeMarks::ticksAndLabelsPerRange_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<int>("width");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QList<int>>("firstLengths");
    QTest::addColumn<QStringList>("labels");

    // 600 x 500: ticks 4, 9 and 15 long. One tick a minute, medium at multiples of 5, long at each hour.
    QTest::newRow("10 min") << 10.0 << 600 << at(5, 9, 3, 30) << 10 << 60.0
                            << QList<int>{4, 9, 4, 4, 4, 4, 15, 4, 4, 4} << QStringList{"9:00"};
    // 720 and 1440 pixels wide: one pixel a minute, ticks 5, 10 and 16 long, only at multiples of 5 minutes.
    QTest::newRow("12 hr, labels every 4 hours") << 720.0 << 720 << at(6, 0, 50, 0) << 144 << 5.0
                                                 << QList<int>{5, 5, 10, 5, 5} << QStringList{"16:00", "20:00", "0:00"};
    QTest::newRow("12 hr, morning") << 720.0 << 720 << at(5, 12, 30, 0) << 144 << 5.0 << QList<int>{5, 5, 5, 5, 5}
                                    << QStringList{"4:00", "8:00", "12:00"};
    QTest::newRow("24 hr, labels every 8 hours") << 1440.0 << 1440 << at(6, 0, 50, 0) << 288 << 5.0
                                                 << QList<int>{5, 5, 10, 5, 5} << QStringList{"8:00", "16:00", "0:00"};
}

void TestTimeMarks::ticksAndLabelsPerRange()
{
    QFETCH(double, minutes);
    QFETCH(int, width);
    QFETCH(QDateTime, now);
    QFETCH(int, ticks);
    QFETCH(double, spacing);
    QFETCH(QList<int>, firstLengths);
    QFETCH(QStringList, labels);

    clockNow = now;
    Axis axis(minutes, width, 500);
    // 600 pixels for 10 minutes give 1 pixel a second; 720 pixels for 720 minutes give 1/60.
    QCOMPARE(axis.marks.getPixelsPerSecond(), width / (minutes * 60.0));
    QCOMPARE(axis.marks.getTickLines().size(), ticks);
    QCOMPARE(axis.lengths().mid(0, firstLengths.size()), firstLengths);
    const QList<double> xs = axis.xs();
    // Tick positions are fractions of a pixel computed in floating point, hence the tolerance.
    for (int i = 1; i < xs.size(); ++i)
        QVERIFY2(qAbs(xs.at(i) - xs.at(i - 1) - spacing) < 1e-6, qPrintable(QString::number(i)));
    for (const QLineF& tick : axis.marks.getTickLines())
        QCOMPARE(tick.y2(), 500.0);
    QCOMPARE(axis.labels(), labels);
    // Long ticks are exactly the labelled ones.
    const QList<int> lengths = axis.lengths();
    QCOMPARE(lengths.count(*std::max_element(lengths.cbegin(), lengths.cend())), labels.size());
}

void TestTimeMarks::labelsCentredOverTheirTick()
{
    clockNow = at(5, 9, 3, 30);
    Axis axis(10.0, 600, 500);
    // The marked area stays 600 x 500 while the label parent doubles. Positions scale with the
    // parent, but the expected label height over the bottom uses the tick's unscaled 15 pixels
    // plus a gap of 2.
    axis.view.resize(1200, 1000); // the label parent twice the marked area
    axis.marks.resizeTimeMarks(600, 500);
    QCOMPARE(axis.labels(), QStringList{"9:00"});
    QLabel* label = axis.marks.getTimeLabels().first();
    // The 9:00 tick at x 390 of 600, so at 780 of the parent; the label just above the 15-pixel tick.
    QCOMPARE(label->x(), 780 - label->width() / 2);
    QCOMPARE(label->y(), 1000 - 15 - 2 - label->height());
    QCOMPARE(label->accessibleDescription(), QString("ExcludeFromCL"));
    QVERIFY(label->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(label->parentWidget(), &axis.view);
}

void TestTimeMarks::tickWidths_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixels");

    QTest::newRow("10 min") << 10.0 << 600 << 2;
    QTest::newRow("24 hr") << 1440.0 << 1440 << 1;
}

void TestTimeMarks::tickWidths()
{
    QFETCH(double, minutes);
    QFETCH(int, width);
    QFETCH(int, pixels);

    clockNow = at(6, 0, 10, 0);
    Axis axis(minutes, width, 500);
    const QColor green(82, 255, 96);
    QImage image(width, 500, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    axis.marks.drawMarkLines(&painter);
    painter.end();
    // The fourth tick is far enough from the left edge for the columns x - 4 to x + 4 to lie
    // within the image.
    const int x = int(axis.marks.getTickLines().at(3).x1());
    int set = 0;
    // Row 498 crosses even the shortest tick, 4 pixels long at this height. On the 24 hr axis the
    // neighbouring ticks are 5 pixels away, so four columns to each side count this tick alone.
    for (int column = x - 4; column <= x + 4; ++column)
        set += image.pixelColor(column, 498) == green;
    QCOMPARE(set, pixels);
}

void TestTimeMarks::halfSizeScale()
{
    clockNow = at(5, 9, 3, 30);
    Axis axis(10.0, 314, 250);
    // The set drops repeated lengths and leaves one entry for each kind of tick: short, medium and
    // long.
    QCOMPARE(QSet<int>::fromList(axis.lengths()), (QSet<int>{3, 7, 11}));
    QCOMPARE(axis.marks.getFontSize(), 21);
    QCOMPARE(axis.marks.getTimeLabels().size(), 1);
    QCOMPARE(axis.marks.getTimeLabels().first()->styleSheet(), QString("QLabel{font-size:21pt;}"));
}

// The application clock and the pause clock are stepped apart, since either can force a rebuild.
// On the 10 minute range a step of 3 s on one of them is enough; on the 12 hour range 14.9 s on
// both still moves the marks, and 15 s on the application clock rebuilds them.
void TestTimeMarks::rebuildOrMove_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<int>("clockStepMs");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("rebuilt");

    QTest::newRow("0 ms apart") << 10.0 << 0 << 0 << true;
    QTest::newRow("100 ms apart") << 10.0 << 100 << 100 << false;
    QTest::newRow("clock ran back") << 10.0 << -1000 << 100 << true;
    QTest::newRow("clock jumped 3 s") << 10.0 << 3000 << 100 << true;
    QTest::newRow("paused 3 s") << 10.0 << 100 << 3000 << true;
    QTest::newRow("long range, 14.9 s") << 720.0 << 14900 << 14900 << false;
    QTest::newRow("long range, 15 s") << 720.0 << 15000 << 100 << true;
}

void TestTimeMarks::rebuildOrMove()
{
    QFETCH(double, minutes);
    QFETCH(int, clockStepMs);
    QFETCH(int, pauseMs);
    QFETCH(bool, rebuilt);

    clockNow = at(5, 9, 5, 10);
    systemMs = 1000000;
    Axis axis(minutes, 600, 500);
    QVERIFY(!axis.marks.getTimeLabels().isEmpty());
    // Constructing the Axis has already built the marks, so the count is compared with this
    // starting value.
    const int rebuilds = axis.marks.rebuilds();

    clockNow = clockNow.addMSecs(clockStepMs);
    systemMs += pauseMs;
    axis.marks.updateAndMoveTimeMarks();
    QCOMPARE(axis.marks.rebuilds() - rebuilds, rebuilt ? 1 : 0);
    // No event loop runs in between, so a label merely scheduled for deletion would still be found
    // here as a child of the view.
    QCOMPARE(axis.view.findChildren<QLabel*>().size(), axis.marks.getTimeLabels().size());
}

// At 720 pixels for 720 minutes, the axis at 11:55:10 reaches back to 23:55:10 and shows 0:00,
// 4:00 and 8:00. An hour later it begins at 0:55:10, which drops 0:00 and brings in 12:00.
void TestTimeMarks::rebuiltAsMadeAfresh_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("clockStepMs");
    QTest::addColumn<QStringList>("labelsAfter");

    QTest::newRow("stood still") << 720.0 << at(5, 11, 55, 10) << 0 << QStringList{"0:00", "4:00", "8:00"};
    QTest::newRow("ran back a second") << 720.0 << at(5, 11, 55, 10) << -1000
                                       << QStringList{"0:00", "4:00", "8:00"};
    // An hour on, the oldest label has left the axis; a new one has come in at its right end.
    QTest::newRow("jumped an hour") << 720.0 << at(5, 11, 55, 10) << 3600000
                                    << QStringList{"4:00", "8:00", "12:00"};
    QTest::newRow("10 min, stood still") << 10.0 << at(5, 12, 5, 10) << 0 << QStringList{"12:00"};
    QTest::newRow("10 min, jumped 3 s") << 10.0 << at(5, 12, 5, 10) << 3000 << QStringList{"12:00"};
}

// A rebuild for a time base that stood still or jumped leaves the axis as one made afresh at that time: the same
// labels, each of the same size at the same place, stacked in the same order over the view's other children,
// and no label beside them.
void TestTimeMarks::rebuiltAsMadeAfresh()
{
    QFETCH(double, minutes);
    QFETCH(QDateTime, start);
    QFETCH(int, clockStepMs);
    QFETCH(QStringList, labelsAfter);

    clockNow = start;
    systemMs = 1000000;
    Axis axis(minutes, 720, 500);
    // A child of the view made after the labels, as the depth scale's are when the range changes.
    auto* later = new QLabel(&axis.view);
    clockNow = clockNow.addMSecs(clockStepMs);
    // The pause clock advances by a mere 100 ms, so the rebuild is due to the application clock
    // standing still or jumping and not to a pause.
    systemMs += 100;
    axis.marks.updateAndMoveTimeMarks();

    // Made after the update from the same clockNow, so both axes describe the same moment.
    Axis fresh(minutes, 720, 500);
    QCOMPARE(axis.labels(), labelsAfter);
    QCOMPARE(fresh.labels(), labelsAfter);
    QCOMPARE(axis.xs(), fresh.xs());
    const QList<QLabel*> rebuilt = axis.marks.getTimeLabels();
    const QList<QLabel*> made = fresh.marks.getTimeLabels();
    for (int i = 0; i < rebuilt.size(); ++i) {
        QCOMPARE(rebuilt.at(i)->geometry(), made.at(i)->geometry());
        QCOMPARE(rebuilt.at(i)->styleSheet(), made.at(i)->styleSheet());
    }
    // The one extra label is the child added by the test itself.
    QCOMPARE(axis.view.findChildren<QLabel*>().size(), rebuilt.size() + 1);
    const QObjectList children = axis.view.children();
    // Later children are stacked above earlier ones, so the rebuilt labels must follow the child
    // that was made before the rebuild.
    QVERIFY(children.indexOf(later) < children.indexOf(rebuilt.first()));
    for (int i = 1; i < rebuilt.size(); ++i)
        QVERIFY(children.indexOf(rebuilt.at(i - 1)) < children.indexOf(rebuilt.at(i)));
}

// At one pixel a second, an update of 100 ms is worth a tenth of a pixel. The marks stay put until
// the tenths add up to a whole pixel: no move at update 9, one pixel at 10, two at 20. Fractions
// lost between updates would make the axis stand still.
void TestTimeMarks::slowUpdatesMoveOnePixelInTen()
{
    clockNow = at(5, 9, 3, 30);
    systemMs = 5000;
    Axis axis(10.0, 600, 500);
    const QList<double> start = axis.xs();
    QLabel* label = axis.marks.getTimeLabels().first();
    const int labelX = label->x();

    for (int update = 1; update <= 20; ++update) {
        clockNow = clockNow.addMSecs(100);
        systemMs += 100;
        axis.marks.updateAndMoveTimeMarks();
        const int moved = update / 10;
        // The same label object proves that the marks were moved and not rebuilt.
        QCOMPARE(axis.marks.getTimeLabels().first(), label);
        QCOMPARE(label->x(), labelX - moved);
        const QList<double> xs = axis.xs();
        QCOMPARE(xs.size(), start.size());
        for (int i = 0; i < xs.size(); ++i)
            QCOMPARE(xs.at(i), start.at(i) - moved);
    }
}

// One pixel is one second here. The 9:50 tick at 0.05 leaves the axis when it moves by 2, while
// 10:00 comes in, so the count stays at 10. No full hour lies on the axis at first, hence no
// label.
void TestTimeMarks::newMinuteAddsTickAtRightEdge()
{
    // 9:59:59.950: the view spans 9:50 to 9:59, the oldest tick 0.05 pixel from the left edge.
    clockNow = at(5, 9, 59, 59, 950);
    Axis axis(10.0, 600, 500);
    QCOMPARE(axis.marks.getTickLines().size(), 10);
    QVERIFY(axis.labels().isEmpty());

    clockNow = at(5, 10, 0, 1, 950);
    axis.marks.updateAndMoveTimeMarks();
    QVERIFY(axis.marks.hasMinuteChanged());
    // Moved by 2 pixels: the oldest tick went, the new hour's long tick and label are at the right edge.
    QCOMPARE(axis.marks.getTickLines().size(), 10);
    // A rebuild at 10:00:01.950 would put this tick at 598.05; a move enters it exactly at the
    // right edge.
    QCOMPARE(axis.marks.getTickLines().last(), QLineF(600, 485, 600, 500));
    QCOMPARE(axis.labels(), QStringList{"10:00"});
    QLabel* label = axis.marks.getTimeLabels().first();
    QCOMPARE(label->x(), 600 - label->width() / 2);

    // Still within the minute 10:00, so the flag falls back and no second tick is added.
    clockNow = clockNow.addSecs(1);
    axis.marks.updateAndMoveTimeMarks();
    QVERIFY(!axis.marks.hasMinuteChanged());
    QCOMPARE(axis.marks.getTickLines().size(), 10);
}

void TestTimeMarks::themeColourNameOnLabels()
{
    clockNow = at(6, 0, 10, 0);
    Axis axis(1440.0, 1440, 500);
    QCOMPARE(axis.marks.getTimeLabels().size(), 3);
    // The labels carry a colour name while setThemeColor takes a colour, so the singleton is given
    // the matching name before the marks are told.
    ThemeColorSingleton::instance()->setColor(Yellow);
    axis.marks.setThemeColor(Qt::yellow);
    for (QLabel* label : axis.marks.getTimeLabels())
        QCOMPARE(label->property("ThemeColor").toString(), QString("Yellow"));
    ThemeColorSingleton::instance()->setColor(Green);
    axis.marks.setThemeColor(Qt::green);
    for (QLabel* label : axis.marks.getTimeLabels())
        QCOMPARE(label->property("ThemeColor").toString(), QString("Green"));

    axis.marks.setLabelsVisible(false);
    // Children of a hidden window are never visible. Showing the view, which would show children
    // not explicitly hidden, is what gives the check below its meaning.
    axis.view.show();
    for (QLabel* label : axis.marks.getTimeLabels())
        QVERIFY(!label->isVisible());
}

void TestTimeMarks::zeroSizeIsHarmless()
{
    clockNow = at(5, 9, 3, 30);
    systemMs = 0;
    Axis empty(10.0, 0, 500);
    QVERIFY(empty.marks.getTickLines().isEmpty());
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int i = 0; i < 3; ++i) {
        // The three rounds jump 5 s, stand still and jump 5 s again, so a zero width meets both
        // reasons for a rebuild.
        clockNow = clockNow.addMSecs(i == 1 ? 0 : 5000);
        empty.marks.showTimeMarks(&painter);
        empty.marks.updateAndMoveTimeMarks();
    }
    QVERIFY(empty.marks.getTickLines().isEmpty());
    QVERIFY(empty.view.findChildren<QLabel*>().isEmpty());

    // A laid-out axis squeezed to nothing keeps what it had and moves nothing until it has a size again.
    Axis axis(10.0, 600, 500);
    axis.marks.resizeTimeMarks(0, 0);
    clockNow = clockNow.addSecs(60);
    axis.marks.updateAndMoveTimeMarks();
    axis.marks.showTimeMarks(&painter);
    axis.marks.resizeTimeMarks(600, 0);
    axis.marks.updateAndMoveTimeMarks();
    // The clock is now at 9:04:40, so the axis holds the ticks 8:55 to 9:04 and the label 9:00.
    axis.marks.resizeTimeMarks(600, 500);
    QCOMPARE(axis.marks.getTickLines().size(), 10);
    QCOMPARE(axis.labels(), QStringList{"9:00"});
    painter.end();
}

void TestTimeMarks::localOffsetFollowed_data()
{
    QTest::addColumn<QByteArray>("zoneBefore");
    QTest::addColumn<QByteArray>("zoneAfter");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QStringList>("labels");

    // A second a ping for four minutes across the change, the zone changing 15 s in; the axis ends 1.5 minutes
    // after a full hour of UTC, its only labelled tick.
    const QByteArray central = "CET-1CEST,M3.5.0,M10.5.0/3";
    QTest::newRow("summer time begins") << central << central
                                        << QDateTime(QDate(2024, 3, 31), QTime(0, 57, 30), Qt::UTC)
                                        << QStringList{"3:00"};
    QTest::newRow("summer time ends") << central << central
                                      << QDateTime(QDate(2024, 10, 27), QTime(0, 57, 30), Qt::UTC)
                                      << QStringList{"2:00"};
    // POSIX offsets count westwards, so -5 means five hours ahead of UTC and 9:00 UTC is labelled
    // 14:00.
    QTest::newRow("zone chosen on the computer") << QByteArray("UTC") << QByteArray("<+05>-5")
                                                 << QDateTime(QDate(2024, 3, 5), QTime(8, 57, 30), Qt::UTC)
                                                 << QStringList{"14:00"};
}

void TestTimeMarks::localOffsetFollowed()
{
    QFETCH(QByteArray, zoneBefore);
    QFETCH(QByteArray, zoneAfter);
    QFETCH(QDateTime, start);
    QFETCH(QStringList, labels);

    // Sets the zone for as long as it lives. The destructor restores UTC even when a failed
    // QCOMPARE returns early, so the tests that follow keep their expected labels.
    struct Zone
    {
        explicit Zone(const QByteArray& zone) { set(zone); }
        ~Zone() { set("UTC"); }
        void set(const QByteArray& zone)
        {
            qputenv("TZ", zone);
            tzset();
        }
    } zone(zoneBefore);

    clockNow = start;
    systemMs = 0;
    Axis axis(10.0, 600, 500);
    for (int second = 1; second <= 240; ++second) {
        // Changes the zone before the full hour comes onto the axis; for the two summer time rows
        // it sets the same zone again.
        if (second == 15)
            zone.set(zoneAfter);
        clockNow = clockNow.addSecs(1);
        systemMs += 1000;
        // Updating second by second lets the labelled tick enter at the right edge during a move,
        // after the offset has changed.
        axis.marks.updateAndMoveTimeMarks();
    }
    QCOMPARE(axis.labels(), labels);
    // As an axis laid out anew at that time.
    Axis fresh(10.0, 600, 500);
    QCOMPARE(fresh.labels(), labels);
}

// Supplies a main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTimeMarks)
#include "tst_timemarks.moc"
