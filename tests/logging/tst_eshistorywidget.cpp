/*
 * Drives a history graph with made-up depths, marks and settings, then checks what it reports and
 * the pixels it draws. Data normally enters through a HistoryLogger: a test adds points or marks
 * to it, or emits its completeHistoryChanged to make the graph reload, and reads the result from
 * the widget's getters or from a grabbed image. Depth units and recording come from settings
 * shared by the whole process, so init() resets them before each test. Changes of unit are partly
 * held back until a frame ends, and endFrame() ends that frame by hand so that no test has to wait
 * for a timer.
 */
#include <QLabel>
#include <climits>
#include <cmath>
#include <QSignalSpy>
#include <QtTest>

#include "../support/UnitFrames.h"
#include "../widgets/TextRecordingDevice.h"
#include "HistoryViewFixture.h"
#include "core/ApplicationClock.h"
#include "data/MarkClass.h"
#include "echogram/DepthMarks.h"
#include "echogram/MarksWidget.h"
#include "logging/ESHistoryWidget.h"
#include "logging/HistoryLogger.h"
#include "logging/NoHistoryValue.h"
#include "logging/PlotLegendWidget.h"

using namespace HistoryView;

// The history graph of one channel: its time axis, zoom and move, the curves it draws and the data it keeps.
class TestESHistoryWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration, except that init() runs before each
    // test and each data row, and a slot ending in _data fills the table for the slot it is named
    // after.
    void init();
    void timeAxis_data();
    void timeAxis();
    void zoomSteps();
    void moveWithinTheDay();
    void reloadKeepsTheWindow();
    void curvesOfAFlatDay();
    void depthZeroBreaksAllCurves();
    void valuesWithoutMeaningDrawSafely_data();
    void valuesWithoutMeaningDrawSafely();
    void keepsTheNewestDay();
    void unitChangeConvertsStoredDepths();
    void unitsBackAndForthKeepTheHistory_data();
    void unitsBackAndForthKeepTheHistory();
    void unitFloodRebuildsTheDepthLabelsOnceAFrame();
    void unitBackWithinAFrameRebuildsNothingMore();
    void hiddenGraphRebuildsTheDepthLabelsWhenShown();
    void marksStayOutOfTheCurves();
    void reloadBeforeChannelIsReported();
    void legendRowsAndClicks();
    void legendShowsWholeNamesAndVisibleSwatches();
    void recordingSwitchesLiveMarks();

private:
    // A graph of channel 1 at 508 x 380 with its logger attached.
    struct Graph
    {
        // The channel is set before the logger is attached: attaching loads the logger's history,
        // and without a channel there is no marks layer to take the marks, as
        // reloadBeforeChannelIsReported() shows.
        Graph() : logger(0, true, QStringLiteral("history_ch1"))
        {
            // The expected tick positions and curve rows in the tests are worked out from this
            // size, so they change with it.
            widget.resize(508, 380);
            widget.setChannel(0);
            widget.setHistoryLogger(&logger);
        }
        // Declared before the widget, so it is built first and destroyed last; the widget never
        // outlives the logger it is attached to.
        HistoryLogger logger;
        ESHistoryWidget widget;
    };

    // The depth labels of the graph's depth marks: its QLabel children that show a depth and a blank.
    static QList<QLabel*> depthLabels(QWidget& widget)
    {
        QList<QLabel*> labels;
        // The depth scale keeps labels it has no room for aside, hidden.
        for (QLabel* label : widget.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            // isVisibleTo() tells whether the label would show if the graph did, so the labels of
            // a graph that is still hidden are found as well.
            if (label->text().endsWith(' ') && label->isVisibleTo(&widget))
                labels << label;
        }
        return labels;
    }

    static QStringList textsOf(const QList<QLabel*>& labels)
    {
        QStringList texts;
        for (QLabel* label : labels)
            texts << label->text();
        return texts;
    }

    // The depth label texts a graph of the widget's size shows for the range.
    static QStringList labelsForRange(const QWidget& widget, double range)
    {
        // A bare DepthMarks on a widget of the same size gives the reference labels, independent
        // of how many unit changes the graph went through. Only the texts leave the function,
        // since the labels belong to the scratch widget.
        QWidget scratch;
        scratch.resize(widget.size());
        DepthMarks expected(&scratch);
        expected.setLabelsVisible(true);
        expected.resizeDepthMarks();
        expected.setDepthRange(range);
        return textsOf(expected.getRightLabels());
    }

    // Counts the rebuilds of the depth labels: a rebuild deletes the labels it replaces.
    // The depth labels are rebuilt when they are made again or given other texts or places.
    struct RebuildCounter
    {
        // The labels present at construction are the starting point and do not count as a rebuild.
        explicit RebuildCounter(QWidget& widget) : widget(widget) { watch(); }
        void check()
        {
            // The pointer catches labels deleted and made again with the same texts and places,
            // the comparison catches labels changed in place. Several rebuilds between two checks
            // count as one, so a test has to check after each step that could cause one. With no
            // labels at all each check counts, which is why a test makes sure that there are some.
            if (!watched || shown() != watchedLabels) {
                ++rebuilds;
                watch();
            }
        }
        void watch()
        {
            const QList<QLabel*> labels = depthLabels(widget);
            // One label stands for the whole set, as a rebuild replaces them together.
            watched = labels.isEmpty() ? nullptr : labels.first();
            watchedLabels = shown();
        }
        QStringList shown() const
        {
            QStringList texts;
            for (const QLabel* label : depthLabels(widget)) {
                // Text and place go into one string, such as "5 480,90 20x12", so that a label
                // that only moved also differs.
                const QRect g = label->geometry();
                texts << QString("%1 %2,%3 %4x%5")
                             .arg(label->text())
                             .arg(g.x())
                             .arg(g.y())
                             .arg(g.width())
                             .arg(g.height());
            }
            return texts;
        }
        QWidget& widget;
        // A QPointer becomes null by itself when the label is deleted.
        QPointer<QLabel> watched;
        QStringList watchedLabels;
        int rebuilds = 0;
    };

    // The frames of the descriptors' unit first: the graph's range follows the range descriptor.
    static void endFrame(ESHistoryWidget& widget)
    {
        UnitFrames::end();
        // The range timer comes before the unit timer, so the range has settled by the time the
        // held back unit work is done.
        for (const char* name : {"historyRangeFrameTimer", "historyUnitFrameTimer"}) {
            QTimer* frame = widget.findChild<QTimer*>(QString::fromLatin1(name));
            // Without the frame nothing is held back.
            if (!frame)
                continue;
            // Stopped first, so that the event loop does not fire the same frame a second time
            // later on.
            frame->stop();
            // QTimer's timeout is a private signal that cannot be emitted from here, so it is
            // invoked by name through the meta object.
            QMetaObject::invokeMethod(frame, "timeout");
        }
    }

    // Shows the graph before grabbing it, because a hidden graph puts off rebuilding its depth
    // labels. RGB32 has no alpha, so the pixels compare directly with the plain colours.
    static QImage render(Graph& graph)
    {
        graph.widget.show();
        return graph.widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

void TestESHistoryWidget::init()
{
    // Settings outlive a test, so a unit or recording state left by the one before would otherwise
    // change the ranges and labels expected here.
    resetSettings();
    UnitFrames::settle();
}

void TestESHistoryWidget::timeAxis_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("zoomIns");
    QTest::addColumn<int>("movesLeft");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("xs");

    QStringList relativeDay;
    QList<int> relativeDayXs;
    for (int k = 0; k < 24; ++k) {
        // Without points the axis counts hours back from the right edge, listed from left to
        // right. For k = 0 the label is 23 at 508 - 23 * 508 / 24 = 21.2, cut to 21; for k = 23 it
        // is 0 at 508.
        relativeDay << QString::number(23 - k);
        relativeDayXs << int(508 - (23 - k) * 508.0 / 24);
    }
    QTest::newRow("empty history, 24 hours") << 0 << 0 << 0 << relativeDay << relativeDayXs;
    // Two zooms give 6 hours and two moves of 6 hours put the right edge 12 hours back. Ticks lie
    // 508 / 6 = 84.7 pixels apart, so 17:00 is five ticks left of the edge, at 84.
    QTest::newRow("6 hours, 12 back") << 0 << 2 << 2
                                      << QStringList{"17:00", "16:00", "15:00", "14:00", "13:00", "12:00"}
                                      << QList<int>{84, 169, 254, 338, 423, 508};
    // Four zooms lead to one hour, where ticks come each half hour. Unlike in the rows above, they
    // are expected from right to left, and the test compares the order too.
    QTest::newRow("1 hour") << 0 << 4 << 0 << QStringList{"0:00", "0:30"} << QList<int>{508, 254};

    QStringList clockDay;
    QList<int> clockDayXs;
    for (int k = 0; k < 24; ++k) {
        // With enough points the labels are times of day. The newest point is at 14:20, so the
        // first full hour, 14, lies 20 minutes left of the edge; adding 24 before the remainder
        // carries the count past midnight, so k = 15 gives 23.
        clockDay << QString::number((14 - k + 24) % 24);
        clockDayXs << int(508 - (k + 20 / 60.0) * 508 / 24);
    }
    QTest::newRow("clock mode, 24 hours") << HistoryLogger::shortHistoryPoints << 0 << 0 << clockDay << clockDayXs;
    // Checks the formula itself against a number worked out by hand: 508 - 508 / 24 / 3 = 500.9,
    // cut to 500.
    QCOMPARE(clockDayXs.first(), 500);

    // Newest point at 14:20, 12 hours back: the right edge is at 02:20.
    QStringList clockNight;
    QList<int> clockNightXs;
    for (int k = 0; k < 6; ++k) {
        // Starts at 2:00, 20 minutes before the edge at 02:20, at 508 - 28.2 = 479.8, cut to 479.
        // The fourth label, k = 3, is 23:00 of the day before.
        clockNight << QString::number((2 - k + 24) % 24) + ":00";
        clockNightXs << int(508 - (k + 20 / 60.0) * 508 / 6);
    }
    QTest::newRow("clock mode, 6 hours, 12 back") << HistoryLogger::shortHistoryPoints << 2 << 2 << clockNight
                                                 << clockNightXs;
    // The half hour before 14:20 is 13:30, 50 minutes before the right edge.
    QTest::newRow("clock mode, 1 hour") << HistoryLogger::shortHistoryPoints << 4 << 0
                                        << QStringList{"14:00", "13:30"} << QList<int>{338, 84};
}

void TestESHistoryWidget::timeAxis()
{
    QFETCH(int, points);
    QFETCH(int, zoomIns);
    QFETCH(int, movesLeft);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, xs);

    Graph graph;
    feed(graph.logger, points);
    // Zooming comes before moving, as a full 24-hour view has no room to move and each move is as
    // long as the shown window.
    for (int i = 0; i < zoomIns; ++i)
        graph.widget.zoomIn();
    for (int i = 0; i < movesLeft; ++i)
        graph.widget.moveLeft();

    QStringList shownLabels;
    QList<int> shownXs;
    for (const HistoryAxisTick& tick : graph.widget.timeAxisTicks()) {
        shownLabels << tick.label;
        shownXs << tick.x;
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownXs, xs);
}

void TestESHistoryWidget::zoomSteps()
{
    Graph graph;
    QList<int> steps;
    while (graph.widget.canZoomIn()) {
        graph.widget.zoomIn();
        steps << graph.widget.getShownHours();
    }
    // Zooming in halves the hours in whole numbers, so 3 becomes 1. Zooming out doubles from there
    // and stops at 24, which is why the way back passes through 2, 4, 8 and 16 instead.
    QCOMPARE(steps, (QList<int>{12, 6, 3, 1}));
    // At the last step a further zoom is ignored.
    graph.widget.zoomIn();
    QCOMPARE(graph.widget.getShownHours(), 1);

    steps.clear();
    while (graph.widget.canZoomOut()) {
        graph.widget.zoomOut();
        steps << graph.widget.getShownHours();
    }
    QCOMPARE(steps, (QList<int>{2, 4, 8, 16, 24}));
}

void TestESHistoryWidget::moveWithinTheDay()
{
    Graph graph;
    QVERIFY(!graph.widget.canMoveLeft());
    QVERIFY(!graph.widget.canMoveRight());
    // Moves without room are ignored and do not take the window out of the day.
    graph.widget.moveLeft();
    graph.widget.moveRight();
    QCOMPARE(graph.widget.getHoursBack(), 0);

    graph.widget.zoomIn();
    graph.widget.zoomIn();
    QList<int> back;
    for (int i = 0; i < 4; ++i) {
        graph.widget.moveLeft();
        back << graph.widget.getHoursBack();
    }
    // Each move goes back by the 6 hours shown. The limit is 24 - 6 = 18, so the fourth move
    // changes nothing.
    QCOMPARE(back, (QList<int>{6, 12, 18, 18}));
    QVERIFY(!graph.widget.canMoveLeft());

    // Twelve hours shown allow at most 24 - 12 = 12 hours back, so zooming out pulls the window
    // from 18 back to 12 to keep it within the day.
    graph.widget.zoomOut();
    QCOMPARE(graph.widget.getShownHours(), 12);
    QCOMPARE(graph.widget.getHoursBack(), 12);
    graph.widget.moveRight();
    QCOMPARE(graph.widget.getHoursBack(), 0);
}

void TestESHistoryWidget::reloadKeepsTheWindow()
{
    Graph graph;
    feed(graph.logger, 100);
    graph.widget.zoomIn();
    graph.widget.zoomIn();
    graph.widget.moveLeft();
    // Stands in for the logger announcing a new history. The count of 100 afterwards shows that
    // the points are replaced and not added to the old ones, while zoom and position stay.
    emit graph.logger.completeHistoryChanged();
    QCOMPARE(graph.widget.getShownHours(), 6);
    QCOMPARE(graph.widget.getHoursBack(), 6);
    QCOMPARE(graph.widget.pointCount(), 100);
}

void TestESHistoryWidget::curvesOfAFlatDay()
{
    Graph graph;
    feed(graph.logger, HistoryLogger::maxDataPoints);
    const QImage image = render(graph);
    QCOMPARE(image.size(), QSize(508, 380));
    image.save(QStringLiteral("flat_day.png"));

    const int middle = 254;
    // The rows follow from depth over range times height. On a 20 m range and 380 pixels, 10.5 m
    // lies at 199.5, 8.5 m at 161.5 and 12.5 m at 237.5.
    QVERIFY(rowOfColour(image, middle, 199, 100, 50, 0) >= 0);
    QVERIFY(rowOfColour(image, middle, 161, 0, 100, 50) >= 0);
    QVERIFY(rowOfColour(image, middle, 237, 100, 100, 0) >= 0);
    // Away from curves, depth lines, axis and legend: the background.
    for (const QPoint& p : {QPoint(400, 60), QPoint(300, 140), QPoint(450, 320), QPoint(254, 260)})
        QVERIFY2(near(image.pixel(p), 90, 90, 255), qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
}

void TestESHistoryWidget::depthZeroBreaksAllCurves()
{
    // In the one-hour view every data point is sampled; the point half an hour back lies in the middle.
    Graph graph;
    const QDateTime last = newest();
    // Two hours of points 10 seconds apart, more than the one-hour view shows, so its left part is
    // filled as well. Point 180 is 1800 seconds old, the middle of that view.
    const int count = 720;
    for (int i = count - 1; i >= 0; --i) {
        const float transducer = i == 180 ? 0.0f : 10.5f;
        graph.logger.addHistoryData(point(last.addSecs(-10 * i), transducer, 8.5f, 12.5f));
    }
    for (int i = 0; i < 4; ++i)
        graph.widget.zoomIn();
    const QImage image = render(graph);
    image.save(QStringLiteral("gap.png"));

    // The segments that all three curves draw cover every column pair but those next to the point.
    QSet<int> covered;
    // Segments join neighbouring columns, so the smaller x names the pair. Their x runs to 600 for
    // the hour and not to the widget's 508 pixels, which puts the middle at 300.
    for (const QLine& line : graph.widget.curveSegments()) {
        QCOMPARE(qAbs(line.x2() - line.x1()), 1);
        QCOMPARE(line.y1(), 199);
        covered << qMin(line.x1(), line.x2());
    }
    QList<int> holes;
    for (int x = 1; x < 600; ++x) {
        if (!covered.contains(x))
            holes << x;
    }
    // At 600 columns an hour a column is 6 seconds, so a 10-second point fills one or two columns.
    // Dropping the segments on both sides of them leaves two or three holes, which the next check
    // requires to be adjacent.
    QVERIFY2(holes.size() == 2 || holes.size() == 3, qPrintable(QString::number(holes.size())));
    QCOMPARE(holes.last() - holes.first(), holes.size() - 1);
    QVERIFY(qAbs(holes.first() - 300) <= 3);
    // The curves themselves run on either side of it.
    for (int x : {100, 400}) {
        QVERIFY(rowOfColour(image, x, 199, 100, 50, 0) >= 0);
        QVERIFY(rowOfColour(image, x, 161, 0, 100, 50) >= 0);
        QVERIFY(rowOfColour(image, x, 237, 100, 100, 0) >= 0);
    }
}

void TestESHistoryWidget::valuesWithoutMeaningDrawSafely_data()
{
    QTest::addColumn<float>("transducer");
    QTest::addColumn<float>("keel");
    QTest::addColumn<float>("surface");
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("transducerDrawn");
    QTest::addColumn<bool>("keelDrawn");
    QTest::addColumn<bool>("surfaceDrawn");

    const float none = noHistoryValue();
    // A value without meaning takes away its own curve and those after it in the order transducer,
    // keel, surface. Hence a missing transducer depth leaves nothing, while a missing surface
    // depth leaves the other two.
    QTest::newRow("no transducer depth") << none << 8.5f << 12.5f << "20" << false << false << false;
    QTest::newRow("no keel depth") << 10.5f << none << 12.5f << "20" << true << false << false;
    QTest::newRow("no surface depth") << 10.5f << 8.5f << none << "20" << true << true << false;
    QTest::newRow("infinite depth") << std::numeric_limits<float>::infinity() << 8.5f << 12.5f << "20" << false
                                    << false << false;
    QTest::newRow("range 0") << 10.5f << 8.5f << 12.5f << "0" << false << false << false;
    QTest::newRow("range -5") << 10.5f << 8.5f << 12.5f << "-5" << false << false << false;
    QTest::newRow("range no number") << 10.5f << 8.5f << 12.5f << "deep" << false << false << false;
    // This range is a valid number above zero, but 10.5 m divided by it lands far beyond what an
    // integer pixel position can hold, so it has to draw nothing either.
    QTest::newRow("tiny range") << 10.5f << 8.5f << 12.5f << "1e-300" << false << false << false;
}

void TestESHistoryWidget::valuesWithoutMeaningDrawSafely()
{
    QFETCH(float, transducer);
    QFETCH(float, keel);
    QFETCH(float, surface);
    QFETCH(QString, range);
    QFETCH(bool, transducerDrawn);
    QFETCH(bool, keelDrawn);
    QFETCH(bool, surfaceDrawn);

    Graph graph;
    feed(graph.logger, HistoryLogger::maxDataPoints, transducer, keel, surface);
    // The range arrives as text, so words and negative numbers can reach the graph the same way as
    // a proper range.
    graph.widget.changeRange(range);
    const QImage image = render(graph);

    // The three rows are those of a 20 m range, the range in each row of the table that expects a
    // curve.
    QCOMPARE(rowOfColour(image, 254, 199, 100, 50, 0) >= 0, transducerDrawn);
    QCOMPARE(rowOfColour(image, 254, 161, 0, 100, 50) >= 0, keelDrawn);
    QCOMPARE(rowOfColour(image, 254, 237, 100, 100, 0) >= 0, surfaceDrawn);
    // No stray line of a curve anywhere in the column.
    int curvePixels = 0;
    for (int y = 0; y < 340; ++y) {
        const QRgb p = image.pixel(300, y);
        if (near(p, 100, 50, 0) || near(p, 0, 100, 50) || near(p, 100, 100, 0))
            ++curvePixels;
    }
    // Allows four pixels for each of the three curves. A line running up or down the column from a
    // bad coordinate would colour far more.
    QVERIFY(curvePixels <= 3 * 4);
    QVERIFY(near(image.pixel(400, 60), 90, 90, 255));
}

void TestESHistoryWidget::keepsTheNewestDay()
{
    Graph graph;
    const QDateTime last = newest();
    // One point older than the full day that follows, so the total is one more than the graph
    // keeps. The first point left must be a 7 m one and not this one of 3 m.
    graph.logger.addHistoryData(point(last.addSecs(-10 * HistoryLogger::maxDataPoints), 3.0f, 1.0f, 4.0f));
    feed(graph.logger, HistoryLogger::maxDataPoints, 7.0f, 5.0f, 8.0f);
    QCOMPARE(graph.widget.pointCount(), HistoryLogger::maxDataPoints);
    QCOMPARE(graph.widget.transducerDepthAt(0), 7.0);
}

void TestESHistoryWidget::unitChangeConvertsStoredDepths()
{
    Graph graph;
    // 30.48 m is exactly 100 ft. This point is stored while the unit is metres and the next one
    // arrives after the change, so both ways of converting have to agree.
    graph.logger.addHistoryData(point(newest(), 30.48f, 28.0f, 31.0f));
    options()->setScalesDepth(1);
    QCOMPARE(graph.widget.getDepthUnit(), QStringLiteral("ft"));
    graph.logger.addHistoryData(point(newest().addSecs(10), 30.48f, 28.0f, 31.0f));

    QCOMPARE(graph.widget.pointCount(), 2);
    QCOMPARE(graph.widget.transducerDepthAt(0), graph.widget.transducerDepthAt(1));
    // The depth enters as a float, which cannot hold 30.48 exactly, hence the small tolerance.
    QVERIFY(qAbs(graph.widget.transducerDepthAt(0) - 100.0) < 1e-3);
    // The range follows the unit's own list: option 1 of the feet list.
    QCOMPARE(graph.widget.getDepthRange(), 60.0);

    // A reload reads the points from the logger again and must end at the same converted depths.
    emit graph.logger.completeHistoryChanged();
    QCOMPARE(graph.widget.transducerDepthAt(0), graph.widget.transducerDepthAt(1));
}

void TestESHistoryWidget::unitsBackAndForthKeepTheHistory_data()
{
    QTest::addColumn<int>("otherUnit");
    QTest::newRow("feet") << 1;
    QTest::newRow("fathoms") << 2;
}

// However often the unit goes to another and back to metres, the history shows the depths it showed, to
// the last digit, and draws its curves where it drew them.
void TestESHistoryWidget::unitsBackAndForthKeepTheHistory()
{
    QFETCH(int, otherUnit);
    Graph graph;
    const int points = 360;
    for (int i = 0; i < points; ++i) {
        // Depths run from 10 m to 10 + 0.173 * 36 = 16.2 m in uneven steps, so a loss from
        // repeated conversion would show and the curves are not flat. The neighbours at -1.37 and
        // +0.91 stay within the 20 m range.
        const float transducer = 10.0f + 0.173f * float(i % 37);
        graph.logger.addHistoryData(point(newest().addSecs(10 * (i - points)), transducer, transducer - 1.37f,
                                          transducer + 0.91f));
    }
    render(graph);
    // Four steps reach one hour and the fifth is ignored. The 360 points, 10 seconds apart, fill
    // just that hour.
    for (int i = 0; i < 5; ++i)
        graph.widget.zoomIn();
    QCOMPARE(graph.widget.getShownHours(), 1);
    QList<double> shown;
    for (int i = 0; i < points; ++i)
        shown << graph.widget.transducerDepthAt(i);
    const QList<QLine> curves = graph.widget.curveSegments();
    // Makes sure there are curves to compare, as two empty lists would be equal too.
    QVERIFY(curves.size() > 100);

    for (int round = 0; round < 20; ++round) {
        options()->setScalesDepth(otherUnit);
        // Ending the frame after each change makes the graph carry out both conversions. Within
        // one frame the change and its return could cancel out.
        endFrame(graph.widget);
        QVERIFY(graph.widget.getDepthUnit() != QStringLiteral("m"));
        options()->setScalesDepth(0);
        endFrame(graph.widget);
    }
    QCOMPARE(graph.widget.getDepthUnit(), QStringLiteral("m"));
    for (int i = 0; i < points; ++i)
        QCOMPARE(graph.widget.transducerDepthAt(i), shown.at(i));
    QCOMPARE(graph.widget.curveSegments(), curves);
}

// 400 unit changes at 100 a second, four to a 40 ms frame: the depth labels are rebuilt at most once a
// frame, and those shown at the end are the labels of the last unit's range.
void TestESHistoryWidget::unitFloodRebuildsTheDepthLabelsOnceAFrame()
{
    Graph graph;
    graph.widget.show();
    RebuildCounter counter(graph.widget);
    QVERIFY(counter.watched);
    const int changes = 400;
    for (int i = 0; i < changes; ++i) {
        // Feet, fathoms, metres, ...: the last one feet.
        options()->setScalesDepth((i + 1) % 3);
        // Checked after each change as well as after the frame, since a rebuild at each of the
        // four changes would otherwise count once.
        counter.check();
        if (i % 4 == 3) {
            endFrame(graph.widget);
            counter.check();
        }
    }
    // One rebuild for the first change, which shows at once, and one for each of the 100 frame
    // ends: 101 at most.
    QVERIFY2(counter.rebuilds <= changes / 4 + 1, qPrintable(QString::number(counter.rebuilds)));
    QCOMPARE(graph.widget.getDepthUnit(), QStringLiteral("ft"));
    QCOMPARE(graph.widget.getDepthRange(), 60.0);

    // The last change is i = 399, and 400 % 3 = 1 is feet, whose range is 60.
    QCOMPARE(textsOf(depthLabels(graph.widget)), labelsForRange(graph.widget, 60.0));
}

// A unit that changes and changes back within a frame: the change is shown at once, the return at the
// frame's end; back and forth once more within the next frame shows nothing new.
void TestESHistoryWidget::unitBackWithinAFrameRebuildsNothingMore()
{
    Graph graph;
    graph.widget.show();
    RebuildCounter counter(graph.widget);
    const QStringList metres = textsOf(depthLabels(graph.widget));
    options()->setScalesDepth(1);
    counter.check();
    QCOMPARE(counter.rebuilds, 1);
    // The first change has begun a frame, so the return to metres is held back and the labels
    // still show feet until endFrame().
    options()->setScalesDepth(0);
    counter.check();
    QCOMPARE(counter.rebuilds, 1);
    endFrame(graph.widget);
    counter.check();
    QCOMPARE(counter.rebuilds, 2);
    QCOMPARE(textsOf(depthLabels(graph.widget)), metres);

    options()->setScalesDepth(2);
    options()->setScalesDepth(0);
    endFrame(graph.widget);
    counter.check();
    // Both changes fell into one frame and ended at the range already shown, so its end finds
    // nothing to rebuild. Had fathoms been drawn in between, the watched label would be gone and
    // the count would be 3.
    QCOMPARE(counter.rebuilds, 2);
    QCOMPARE(graph.widget.getDepthRange(), 20.0);
    QCOMPARE(textsOf(depthLabels(graph.widget)), metres);
}

// A hidden graph follows a flood of units without rebuilding its depth labels; shown, it has those of the
// last unit's range.
void TestESHistoryWidget::hiddenGraphRebuildsTheDepthLabelsWhenShown()
{
    Graph graph;
    RebuildCounter counter(graph.widget);
    for (int i = 0; i < 40; ++i) {
        options()->setScalesDepth((i + 1) % 3);
        counter.check();
        if (i % 4 == 3) {
            endFrame(graph.widget);
            counter.check();
        }
    }
    // The labels still belong to the first range although the graph's own range is already 60.
    // Forty changes end on feet, as 40 % 3 = 1.
    QCOMPARE(counter.rebuilds, 0);
    QCOMPARE(graph.widget.getDepthRange(), 60.0);

    graph.widget.show();
    counter.check();
    QCOMPARE(counter.rebuilds, 1);
    QCOMPARE(textsOf(depthLabels(graph.widget)), labelsForRange(graph.widget, 60.0));
}

void TestESHistoryWidget::marksStayOutOfTheCurves()
{
    Graph graph;
    feed(graph.logger, 10);
    graph.logger.addMarkData(mark(newest(), QStringLiteral("Manual 1")));
    QCOMPARE(graph.widget.pointCount(), 10);
    // The reload reads the mark again from the logger. It must not become a point, and a single
    // label afterwards shows that the marks layer was not filled twice.
    emit graph.logger.completeHistoryChanged();
    QCOMPARE(graph.widget.pointCount(), 10);
    QCOMPARE(graph.widget.getMarksLayer()->getLabels().size(), 1);
}

void TestESHistoryWidget::reloadBeforeChannelIsReported()
{
    HistoryLogger logger(0, true, QStringLiteral("history_ch1"));
    feed(logger, 3);
    ESHistoryWidget widget;
    // The message is expected because no channel is set, so there is no marks layer. Qt Test also
    // fails the test if the announced message does not come.
    QTest::ignoreMessage(QtDebugMsg, "Mark widget not initialized!");
    widget.setHistoryLogger(&logger);
    // The points were in the logger before it was attached, so attaching alone loads them, even
    // without a channel.
    QCOMPARE(widget.pointCount(), 3);
    QVERIFY(!widget.getMarksLayer());
}

void TestESHistoryWidget::legendRowsAndClicks()
{
    Graph graph;
    auto* legend = graph.widget.findChild<PlotLegendWidget*>();
    QVERIFY(legend);
    QCOMPARE(legend->geometry(), QRect(10, 10, 200, 100));
    QImage image(legend->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Draws without the window background, so the alpha left in the transparent image is that of
    // the legend's own painting.
    legend->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.save(QStringLiteral("legend.png"));

    // Rows of 30 pixels from y 10: keel, surface, transducer.
    auto rowHolds = [&](int top, int r, int g, int b) {
        for (int y = top; y < top + 30; ++y)
            for (int x = 10; x < 40; ++x)
                if (near(image.pixel(x, y), r, g, b, 4) && qAlpha(image.pixel(x, y)) == 255)
                    return true;
        return false;
    };
    QVERIFY(rowHolds(10, 0, 100, 50));
    QVERIFY(rowHolds(40, 100, 100, 0));
    QVERIFY(rowHolds(70, 100, 50, 0));
    QVERIFY(!rowHolds(10, 100, 50, 0));
    // A spot of the box clear of dashes and names shows its fill: grey 80 at alpha 220, with one
    // step allowed for rounding.
    const QRgb fill = image.pixel(150, 95);
    QCOMPARE(qAlpha(fill), 220);
    QVERIFY(qAbs(qRed(fill) - 80) <= 1 && qAbs(qGreen(fill) - 80) <= 1 && qAbs(qBlue(fill) - 80) <= 1);

    graph.widget.show();
    QVERIFY(graph.widget.isLegendShown());
    // The point lies outside the legend's box, which ends before x 210 and y 110, so the click on
    // the graph itself switches the legend.
    QTest::mouseClick(&graph.widget, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QVERIFY(!graph.widget.isLegendShown());
    QTest::mouseClick(&graph.widget, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QVERIFY(graph.widget.isLegendShown());
}

namespace {
// The contrast ratio of two colours by their relative luminance: 1 for equal colours, 21 for black on white.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        // Colour values are stored on a curve, so they are made linear before they are weighted by
        // how bright red, green and blue look.
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter. Black on
    // white gives 1.05 / 0.05 = 21, and the added 0.05 keeps black from dividing by zero.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
} // namespace

void TestESHistoryWidget::legendShowsWholeNamesAndVisibleSwatches()
{
    Graph graph;
    auto* legend = graph.widget.findChild<PlotLegendWidget*>();
    QVERIFY(legend);

    // Each name within the box, clear of its 4-pixel outline: from 40 (margin and dash) to 196.
    TextRecordingDevice device(legend->size());
    legend->render(&device);
    QStringList names;
    for (const TextRecordingDevice::DrawnText& drawn : device.texts()) {
        // The dashes are drawn as text too and are not names.
        if (drawn.text.trimmed() == QLatin1String("-"))
            continue;
        names.append(drawn.text);
        const int width = QFontMetrics(drawn.font).horizontalAdvance(drawn.text);
        // Measured in the font the name was really drawn with, which may be smaller than the usual
        // one; 156 pixels are left for it.
        QVERIFY2(width <= 200 - 40 - 4, qPrintable(QStringLiteral("%1: %2").arg(drawn.text).arg(width)));
        QVERIFY(drawn.font.pixelSize() <= 15 && drawn.font.pixelSize() >= 9);
    }
    QCOMPARE(names, QStringList({"Depth Blw Keel", "Depth Blw Surface", "Depth Blw Transducer"}));

    // The dash of each row, in the curve's colour, stands out from what lies right above and below it.
    const QImage image = render(graph);
    image.save(QStringLiteral("legend_over_graph.png"));
    const QList<QColor> colours = {{0, 100, 50}, {100, 100, 0}, {100, 50, 0}};
    for (int row = 0; row < colours.size(); ++row) {
        const QColor colour = colours.at(row);
        // The legend starts at 10,10 in the graph and its rows 10 pixels further in, so row 1
        // covers x 20 to 49 and y 50 to 79.
        const QRect square(10 + 10, 10 + 10 + 30 * row, 30, 30);
        // The start values are out of reach, so the first matching pixel sets all four sides, and
        // bottom stays -1 if none matches.
        int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                if (near(image.pixel(x, y), colour.red(), colour.green(), colour.blue(), 4)) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        QVERIFY2(bottom >= 0, qPrintable(QStringLiteral("row %1 has no dash").arg(row)));
        const int middle = (left + right) / 2;
        // Two pixels away from the dash, to pass over the blended pixels at its edge and reach the
        // real surroundings.
        for (const int y : {top - 2, bottom + 2}) {
            const QColor around = image.pixelColor(middle, y);
            QVERIFY2(contrast(colour, around) >= 3.0,
                     qPrintable(QStringLiteral("row %1: %2 on %3").arg(row).arg(colour.name(), around.name())));
        }
    }
}

void TestESHistoryWidget::recordingSwitchesLiveMarks()
{
    // Set before the graph is built, so that it starts out taking live marks.
    historySetup()->setRecording(0);
    Graph graph;
    feed(graph.logger, 10);
    MarkClass* marks = ESDataClass::instance()->getMarkObject();
    auto liveMarkArrives = [&] {
        const int before = graph.widget.getMarksLayer()->getLabels().size();
        // Sends a mark as the shared mark object would on arrival; whether the graph took it shows
        // in the number of labels.
        emit marks->markReceived(0, QStringLiteral("Manual"), currentUtcDateTime(), QStringLiteral("10"));
        return graph.widget.getMarksLayer()->getLabels().size() > before;
    };
    QVERIFY(liveMarkArrives());
    historySetup()->setRecording(1);
    QVERIFY(!liveMarkArrives());
    historySetup()->setRecording(0);
    // Ending the recording does not bring live marks back by itself. Only the reload that follows
    // does, so the order of these steps matters.
    QVERIFY(!liveMarkArrives());
    emit graph.logger.completeHistoryChanged();
    QVERIFY(liveMarkArrives());
}

// Supplies the main function with the application object that the widgets need.
QTEST_MAIN(TestESHistoryWidget)
#include "tst_eshistorywidget.moc"
