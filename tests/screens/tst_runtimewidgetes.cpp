/*
 * Builds a real RuntimeWidgetES for page A, B or C in a holder of fixed size and checks the
 * echogram views it creates. Each test makes its own Page, changes the settings objects that the
 * widget listens to, and reads the effect back through the helpers for view list, grid cell and
 * drawn channel. Those settings objects are shared by the whole process and outlive every Page, so
 * cleanup() puts back the connector, page C's split and the font sizes between runs. Some tests
 * store a value before the Page exists and others after, which separates what is read on building
 * from what follows a change signal.
 */
#include <QGridLayout>
#include <QSignalSpy>
#include <QTest>

#include "NamedChild.h"
#include "RuntimePagesFixture.h"
#include "data/ESOtherLocalSettings.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "screens/RuntimeWidgetES.h"
#include "widgets/OutlinedTextLabel.h"

// One runtime page's echogram views: how many, where, which channel, which frame, which font size.
class TestRuntimeWidgetES : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void viewsPerPage_data();
    void viewsPerPage();
    void splitOfPageC_data();
    void splitOfPageC();
    void touchSelectsTheConnector_data();
    void touchSelectsTheConnector();
    void frameFollowsTheStoredConnector();
    void fontSizeReachesEveryView();
    void unknownSourceIndex();
    void echogramSources_data();
    void echogramSources();
    void fillsItsHolder();

private:
    // The holder is declared before the layout because members are built in that order, and the
    // layout needs a finished parent widget.
    struct Page {
        QWidget holder;
        RuntimeWidgetES* layout;
        explicit Page(const QString& letter)
            : layout(new RuntimeWidgetES(&holder))
        {
            holder.resize(628, 447);
            layout->setupForPage(letter);
        }
        // Direct children only, so a view nested deeper would not be counted. The tests use the
        // list position as the view's number: on page C, index 0 draws channel 0 and index 1
        // channel 1.
        QList<SingleES_TransducerRuntimeWidget*> views() const
        {
            return layout->findChildren<SingleES_TransducerRuntimeWidget*>(QString(), Qt::FindDirectChildrenOnly);
        }
        QGridLayout* grid() const { return qobject_cast<QGridLayout*>(layout->layout()); }
        // Where the view sits in the grid, as (row, column); (-1, -1) when it is not in it.
        QPoint cell(QWidget* view) const
        {
            const int index = grid()->indexOf(view);
            int row = -1, column = -1, rows = 0, columns = 0;
            if (index >= 0)
                grid()->getItemPosition(index, &row, &column, &rows, &columns);
            // The point carries the column as x and the row as y, so QPoint(0, 1) is the cell
            // below the first and QPoint(1, 0) the one beside it.
            return QPoint(column, row);
        }
        // The channel a view draws, as it reports it when touched.
        int channelOf(SingleES_TransducerRuntimeWidget* view) const
        {
            // A real press and release must give exactly one signal; otherwise -2 is returned,
            // which equals no expected channel. The touch has a side effect on page C, where it
            // also selects the connector.
            QSignalSpy pressed(view, &SingleES_TransducerRuntimeWidget::echogramPressed);
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(10, 10));
            return pressed.count() == 1 ? pressed.at(0).at(0).toInt() : -2;
        }
    };
    static ESOtherLocalSettings* other() { return ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings(); }
};

// Qt Test runs this after each data row too, so the next row starts with connector 0, page C's
// views side by side and font size 3 on all three pages.
void TestRuntimeWidgetES::cleanup()
{
    other()->setSelectedConnectorOnRuntimeScreen(0);
    pageSetup(2)->setEchogramSplit(0);
    for (int page = 0; page < 3; ++page)
        pageSetup(page)->setDigitalFontSize(3);
}

void TestRuntimeWidgetES::viewsPerPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QString>("layoutType");
    QTest::newRow("A") << "A" << QList<int>{0} << "None";
    QTest::newRow("B") << "B" << QList<int>{1} << "None";
    QTest::newRow("C") << "C" << QList<int>{0, 1} << "Vertical";
}

void TestRuntimeWidgetES::viewsPerPage()
{
    QFETCH(QString, page);
    QFETCH(QList<int>, channels);
    QFETCH(QString, layoutType);
    Page p(page);
    QCOMPARE(p.layout->accessibleDescription(), QString("ExcludeFromCL_G"));
    QCOMPARE(p.views().size(), channels.size());
    QCOMPARE(p.layout->layoutType(), layoutType);
    QCOMPARE(p.grid()->spacing(), 10);
    QCOMPARE(p.grid()->contentsMargins(), QMargins(0, 0, 0, 0));
    for (int i = 0; i < channels.size(); ++i) {
        QCOMPARE(p.channelOf(p.views()[i]), channels[i]);
        QCOMPARE(p.cell(p.views()[i]), QPoint(i, 0));
        QVERIFY(p.views()[i]->isEnabled());
    }
    if (page != "C") {
        QCOMPARE(p.views()[0]->frameShape(), QFrame::NoFrame);
        // With a single view there is nothing to split: neither page C's setting nor the page's
        // own may move it out of the first cell.
        pageSetup(2)->setEchogramSplit(1);
        pageSetup(page == "A" ? 0 : 1)->setEchogramSplit(1);
        QCOMPARE(p.layout->layoutType(), QString("None"));
        QCOMPARE(p.cell(p.views()[0]), QPoint(0, 0));
    }
}

void TestRuntimeWidgetES::splitOfPageC_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<QPoint>("secondCell");
    QTest::newRow("Horizontal: below") << 1 << QPoint(0, 1);
    QTest::newRow("Vertical: beside") << 0 << QPoint(1, 0);
}

void TestRuntimeWidgetES::splitOfPageC()
{
    QFETCH(int, split);
    QFETCH(QPoint, secondCell);
    Page c("C");
    // The opposite value is stored first so that the second call is a real change whatever was
    // stored before. For split 1 the sequence is 0, then 1.
    pageSetup(2)->setEchogramSplit(1 - split);
    pageSetup(2)->setEchogramSplit(split);
    QCOMPARE(c.cell(c.views()[0]), QPoint(0, 0));
    QCOMPARE(c.cell(c.views()[1]), secondCell);
    // Still two items after two changes of the split: the views were moved, not added to the grid
    // a second time.
    QCOMPARE(c.grid()->count(), 2);
}

void TestRuntimeWidgetES::touchSelectsTheConnector_data()
{
    QTest::addColumn<int>("touched");
    QTest::newRow("view 1") << 1;
    QTest::newRow("view 0 after view 1") << 0;
}

void TestRuntimeWidgetES::touchSelectsTheConnector()
{
    QFETCH(int, touched);
    Page c("C");
    // cleanup() leaves connector 0 stored, so touching view 0 would change nothing. Selecting view
    // 1 first makes the step from 1 to 0 a change, and the spy is created afterwards so that it
    // counts only that step.
    if (touched == 0)
        emit c.views()[1]->echogramPressed(1);
    QSignalSpy changed(other(), &ESOtherLocalSettings::SelectedConnectorOnRuntimeScreenChanged);
    emit c.views()[touched]->echogramPressed(touched);
    QCOMPARE(other()->getSelectedConnectorOnRuntimeScreen(), touched);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), touched);
    QCOMPARE(c.views()[touched]->frameShape(), QFrame::Box);
    QCOMPARE(c.views()[1 - touched]->frameShape(), QFrame::NoFrame);
}

void TestRuntimeWidgetES::frameFollowsTheStoredConnector()
{
    // Stored before the page is built, so no change signal reaches the views and the frame has to
    // come from the stored value.
    other()->setSelectedConnectorOnRuntimeScreen(1);
    Page c("C");
    c.holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.holder));
    QCOMPARE(c.views()[1]->frameShape(), QFrame::Box);
    QCOMPARE(c.views()[0]->frameShape(), QFrame::NoFrame);
    QCOMPARE(c.views()[1]->lineWidth(), 4);
}

void TestRuntimeWidgetES::fontSizeReachesEveryView()
{
    Page c("C");
    // Laid out at the page's size, as in the window: the views are as wide as their figures need.
    c.layout->resize(c.holder.size());
    c.holder.show();
    auto depthHeights = [&c]() {
        QList<int> heights;
        for (SingleES_TransducerRuntimeWidget* view : c.views()) {
            // A missing label counts as height 0 in both lists, and since 0 is not greater than 0
            // the size check below then fails instead of crashing.
            const OutlinedTextLabel* depth = namedChild<OutlinedTextLabel>(view, "depthLabel");
            heights << (depth ? depth->height() : 0);
        }
        return heights;
    };
    pageSetup(2)->setDigitalFontSize(0);
    const QList<int> small = depthHeights();
    pageSetup(2)->setDigitalFontSize(3);
    const QList<int> extra = depthHeights();
    for (int i = 0; i < 2; ++i)
        QVERIFY2(extra[i] > small[i] * 2, qPrintable(QString("%1 %2").arg(small[i]).arg(extra[i])));
    // Page A's font size must leave page C's views as they are.
    pageSetup(0)->setDigitalFontSize(0);
    QCOMPARE(depthHeights(), extra);
}

void TestRuntimeWidgetES::unknownSourceIndex()
{
    Page a("A");
    // The two sources are swapped so that the answers tell them apart: the unknown index 2 gives
    // the first source, 1, while index 1 gives the second, 0.
    pageSetup(0)->setEchogram1(1);
    pageSetup(0)->setEchogram2(0);
    // The message is required, not just tolerated: Qt Test fails the function if an ignored
    // message does not arrive.
    QTest::ignoreMessage(QtDebugMsg, "Bug in RuntimeWidgetES::getSources, needs to be fixed");
    QCOMPARE(a.layout->getSources(2), 1);
    QCOMPARE(a.layout->getSources(1), 0);
    pageSetup(0)->setEchogram1(0);
    pageSetup(0)->setEchogram2(1);
}

void TestRuntimeWidgetES::echogramSources_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("channel");
    // The number in the text is one above the channel, so "Connector 2" gives channel 1. The rows
    // below are refused, for their text or for their index, and leave view 0 on channel 0.
    QTest::newRow("Connector 2") << 0 << "Connector 2" << 1;
    QTest::newRow("Connector x") << 0 << "Connector x" << 0;
    QTest::newRow("Connector 3") << 0 << "Connector 3" << 0;
    QTest::newRow("Connector 0") << 0 << "Connector 0" << 0;
    QTest::newRow("one word") << 0 << "Connector" << 0;
    QTest::newRow("index beyond the views") << 3 << "Connector 2" << 0;
}

void TestRuntimeWidgetES::echogramSources()
{
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(int, channel);
    Page c("C");
    // Channel 0 doubles as the mark of a refused row, so a new row that expects 0 must also
    // produce this message.
    if (channel == 0)
        QTest::ignoreMessage(QtDebugMsg, "Bug in RuntimeWidgetES::setEchogramSources, needs to be fixed");
    // The method is looked up by name at run time, so renaming it or changing its parameter types
    // shows up here as a false result, not as a build error.
    QVERIFY(QMetaObject::invokeMethod(c.layout, "setEchogramSources", Q_ARG(int, index), Q_ARG(QString, value)));
    QCOMPARE(c.channelOf(c.views()[0]), channel);
    QCOMPARE(c.channelOf(c.views()[1]), 1);
    QCOMPARE(c.cell(c.views()[1]), QPoint(1, 0));
}

void TestRuntimeWidgetES::fillsItsHolder()
{
    Page a("A");
    a.holder.show();
    QCOMPARE(a.layout->size(), QSize(628, 447));
    a.holder.resize(800, 447);
    // Rendering the widget makes Qt settle outstanding geometry first, so the size read next is
    // the final one.
    a.layout->grab();
    QCOMPARE(a.layout->size(), QSize(800, 447));
}

QTEST_MAIN(TestRuntimeWidgetES)
#include "tst_runtimewidgetes.moc"
