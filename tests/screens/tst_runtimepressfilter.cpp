/*
 * Mouse presses, releases, moves and double clicks are sent to widgets on the runtime pages, and
 * the checks look at what the press filter does with them: whether it brings the side information
 * back, restarts the hiding timer and lets the event through. Each test builds its own
 * RuntimePages, a stack holding the pages, with the filter under test and an ArrivalCounter beside
 * it. A widget goes through watch() before events are sent, so that the counter sees just what the
 * filter passed on.
 */
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "NamedChild.h"
#include "screens/RuntimeScreens.h"
#include "screens/RuntimeWidgetES.h"
#include "screens/RuntimePressFilter.h"

namespace {
// Counts the mouse events that get past the filters installed after it.
class ArrivalCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            ++arrived;
            break;
        default:
            break;
        }
        // False lets the event go on to the widget, so counting does not alter what the button or
        // page does with it.
        return false;
    }
    int arrived = 0;
};

// The pages in a stack, as in the main window: only there does the hiding timer run.
RuntimeScreens& pagesIn(QStackedWidget& home)
{
    // addWidget() makes the stack the parent, so the reference handed back holds as long as home
    // lives.
    auto* pages = new RuntimeScreens;
    home.addWidget(pages);
    return *pages;
}

// The members are initialised in the order they are declared: screens needs home, and filter and
// hideTimer need screens, so reordering them would use members not yet made. The filter is a child
// of the pages and goes with them.
struct RuntimePages {
    QStackedWidget home;
    RuntimeScreens& screens = pagesIn(home);
    RuntimePressFilter* filter = new RuntimePressFilter(&screens);
    QTimer* hideTimer = namedChild<QTimer>(&screens, "info_hide_timer");
    ArrivalCounter counter;

    // Watched as the runtime pages watch their buttons and page layouts; the counter sees what passes.
    void watch(QWidget* widget)
    {
        // Qt runs the filter installed last first. With the counter installed before the press
        // filter, a press that the filter swallows leaves arrived at 0; the other way round it
        // would be counted.
        widget->installEventFilter(&counter);
        widget->installEventFilter(filter);
    }
};
}

class TestRuntimePressFilter : public QObject
{
    Q_OBJECT
private slots:
    void leastRuntimePages();
    void press_data();
    void press();
    void otherEventsDoNothing();
};

void TestRuntimePressFilter::leastRuntimePages()
{
    RuntimePages pages;
    QCOMPARE(pages.filter->parent(), &pages.screens);
    QVERIFY(pages.hideTimer);
    QVERIFY(pages.hideTimer->isSingleShot());
    QCOMPARE(pages.hideTimer->interval(), 5000);
    QVERIFY(pages.screens.isSideInfoShown());
    pages.screens.hideSideInfo();
    QVERIFY(!pages.screens.isSideInfoShown());
    pages.screens.showBottomAndSideInfo();
    QVERIFY(pages.screens.isSideInfoShown());
    QVERIFY(pages.hideTimer->isActive());
}

void TestRuntimePressFilter::press_data()
{
    QTest::addColumn<QString>("watched");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("shownAfter");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("timerRestarted");
    QTest::newRow("page layout, info hidden") << "page" << false << true << false << true;
    QTest::newRow("page layout, info shown") << "page" << true << true << true << true;
    QTest::newRow("button, info hidden") << "button" << false << true << true << true;
    QTest::newRow("button, info shown") << "button" << true << true << true << true;
    // A press on a button of this name neither brings the information back nor starts the timer,
    // but it still reaches the button.
    QTest::newRow("unit_button, info hidden") << "unit_button" << false << false << true << false;
    QTest::newRow("unit_button, info shown") << "unit_button" << true << true << true << false;
    QTest::newRow("transducer_select_button, info hidden")
        << "transducer_select_button" << false << false << true << false;
}

void TestRuntimePressFilter::press()
{
    QFETCH(QString, watched);
    QFETCH(bool, shownBefore);
    QFETCH(bool, shownAfter);
    QFETCH(bool, passes);
    QFETCH(bool, timerRestarted);

    RuntimePages pages;
    QWidget* target = watched == "page" ? static_cast<QWidget*>(new RuntimeWidgetES(&pages.screens))
                                        : new QPushButton("Range", &pages.screens);
    if (watched != "page" && watched != "button")
        target->setObjectName(watched);
    target->resize(100, 60);
    pages.watch(target);
    if (!shownBefore)
        pages.screens.hideSideInfo();
    // Stopped, so that a timer running after the press can only have been started by it.
    FOUND(pages.hideTimer)->stop();

    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(pages.screens.isSideInfoShown(), shownAfter);
    QCOMPARE(pages.counter.arrived, passes ? 1 : 0);
    QCOMPARE(pages.hideTimer->isActive(), timerRestarted);

    if (auto* button = qobject_cast<QPushButton*>(target)) {
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(clicked.count(), 1);
    }
}

void TestRuntimePressFilter::otherEventsDoNothing()
{
    RuntimePages pages;
    auto* page = new RuntimeWidgetES(&pages.screens);
    page->resize(100, 60);
    pages.watch(page);
    pages.screens.hideSideInfo();

    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &move);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QCoreApplication::sendEvent(page, &doubleClick);

    QVERIFY(!pages.screens.isSideInfoShown());
    QVERIFY(!FOUND(pages.hideTimer)->isActive());
    // The release and the move make 2; a double click is not among the types the counter adds up.
    QCOMPARE(pages.counter.arrived, 2);
}

QTEST_MAIN(TestRuntimePressFilter)
#include "tst_runtimepressfilter.moc"
