/*
 * The runtime pages are moved from the main window into a smaller holder and back, and the tests
 * check how geometry, fonts, scale factors, hiding and page switching follow. lend() and
 * giveBack() make the two moves; placements() records the widgets on the pages, to compare before
 * and after. One main window serves all the tests, so the pages must be back in its stack after
 * each: init() makes a fresh holder, and cleanup() takes back pages still lent before the holder
 * goes.
 */
#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "RuntimePagesFixture.h"
#include "ScreenChecks.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/RuntimeWidget.h"

// The runtime pages lent, scaled, to the preview holder of the runtime-page setup screen and given back.
class TestRuntimePreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void intoThePreview();
    void sameParentChangesNothing();
    void backIntoTheMainWindow();
    void roundTripsAreExact();
    void windowResizeInThePreviewScalesOnce();
    void noHidingInThePreview();
    void pagesSwitchedOffInThePreview_data();
    void pagesSwitchedOffInThePreview();
    void titleUnchangedInThePreview();

private:
    struct Placement {
        QRect geometry;
        QFont font;
        bool operator==(const Placement& other) const { return geometry == other.geometry && font == other.font; }
    };
    // Keyed by raw pointers, so two results can be compared only while the widgets of the first
    // still exist. The size and font of the pages widget itself are not in it, just those of the
    // widgets under it.
    QHash<QWidget*, Placement> placements() const;
    RuntimeScreens* runtime() { return f->window.getRuntimeScreens(); }
    // A widget of the pages, wherever they are.
    QWidget* part(const QString& name) { return namedChild(runtime(), name); }
    QWidget* bar2() { return part("es_rt_BottomBar2_RuntimeScreenSetupA_btn_1"); }
    void lend();
    void giveBack();
    QScopedPointer<MainWindow> f;
    QScopedPointer<QWidget> holder;
};

void TestRuntimePreview::initTestCase()
{
    // A still clock: the hour labels of the time axes stay where a resize puts them.
    fixScreenClock();
    f.reset(new MainWindow);
    f->show();
    f->window.initialize();
}

// The bar's font is set in pixels to a known size, 14, since the preview scales pixel sizes and
// the tests compare exact figures.
void TestRuntimePreview::init()
{
    holder.reset(new QWidget);
    holder->setAccessibleDescription("Runtime Setup Screen");
    holder->resize(500, 335);
    QFont font = FOUND(bar2())->font();
    font.setPixelSize(14);
    FOUND(bar2())->setFont(font);
}

void TestRuntimePreview::cleanup()
{
    // The holder is the parent of lent pages and would delete them with itself, so they go home
    // first. This also serves tests that end, or fail, while the pages are lent.
    if (runtime()->isInSetupPreview())
        giveBack();
    holder.reset();
    switchPagesOff("");
    runtime()->getStackedEsRuntime()->setCurrentIndex(0);
}

// As the runtime-page setup screen does on its show and hide.
void TestRuntimePreview::lend()
{
    runtime()->moveToParent(holder.data());
    runtime()->show();
}

void TestRuntimePreview::giveBack()
{
    QStackedWidget* home = FOUND(f->stack("stacked_basescreen"));
    runtime()->moveToParent(home);
    home->insertWidget(1, runtime());
    home->setCurrentIndex(1);
}

QHash<QWidget*, TestRuntimePreview::Placement> TestRuntimePreview::placements() const
{
    QHash<QWidget*, Placement> result;
    for (QWidget* w : f->window.getRuntimeScreens()->findChildren<QWidget*>())
        result.insert(w, {w->geometry(), w->font()});
    return result;
}

void TestRuntimePreview::intoThePreview()
{
    auto* excluded = new QWidget(FOUND(part("page_RuntimeScreenSetupA")));
    excluded->setAccessibleDescription("ExcludeFromCL");
    excluded->setGeometry(10, 20, 100, 40);
    QFont excluded_font = excluded->font();
    excluded_font.setPixelSize(20);
    excluded->setFont(excluded_font);
    auto* inner = new QWidget(excluded);
    inner->setGeometry(8, 8, 80, 20);
    auto* in_points = new QWidget(FOUND(part("page_RuntimeScreenSetupA")));
    QFont point_font = in_points->font();
    point_font.setPointSize(14);
    in_points->setFont(point_font);
    QCOMPARE(FOUND(bar2())->geometry(), QRect(179, 378, 170, 63));

    lend();
    QVERIFY(runtime()->isInSetupPreview());
    QCOMPARE(runtime()->parentWidget(), holder.data());
    QCOMPARE(runtime()->size(), QSize(500, 335));
    QCOMPARE(runtime()->getStackedSystems()->size(), QSize(500, 335));
    // Scaled by 0.625 across and 0.75 down, then rounded to whole pixels: x 179 gives 111.875 and
    // so 112, y 378 gives 283.5 and so 284, the width 170 gives 106 and the height 63 gives 47.
    QCOMPARE(FOUND(bar2())->geometry(), QRect(112, 284, 106, 47));
    QCOMPARE(FOUND(part("es_rt_Information2_RuntimeScreenSetupA_btn_1"))->geometry(), QRect(394, 48, 106, 47));
    // 14 times 0.625 is 8.75, cut to 8 and not rounded to 9.
    QCOMPARE(FOUND(bar2())->font().pixelSize(), 8);
    QCOMPARE(in_points->font().pointSize(), 14);
    QCOMPARE(excluded->geometry(), QRect(10, 20, 100, 40));
    QCOMPARE(excluded->font().pixelSize(), 20);
    // The mark on the parent holds for that widget alone: its child is still scaled, from 8, 8,
    // 80, 20 to 5, 6, 50, 15.
    QCOMPARE(inner->geometry(), QRect(5, 6, 50, 15));
    QCOMPARE(RuntimeWidget::getScaleFactorX(), 0.625);
    QCOMPARE(RuntimeWidget::getScaleFactorY(), 0.75);
    QCOMPARE(RuntimeWidget::getScaleFactor(), 0.625);

    giveBack();
    QCOMPARE(excluded->geometry(), QRect(10, 20, 100, 40));
    QCOMPARE(inner->geometry(), QRect(8, 8, 80, 20));
    // The pages outlive this test, so the added widgets are removed; inner goes with its parent.
    delete excluded;
    delete in_points;
}

void TestRuntimePreview::sameParentChangesNothing()
{
    lend();
    // A value the preview would not set itself: if the second move to the same parent scaled
    // again, 0.625 would be back and the check would notice.
    RuntimeWidget::setScaleFactorX(0.5);
    const QHash<QWidget*, Placement> before = placements();
    runtime()->moveToParent(holder.data());
    QCOMPARE(RuntimeWidget::getScaleFactorX(), 0.5);
    QVERIFY(placements() == before);
    RuntimeWidget::setScaleFactorX(0.625);
}

void TestRuntimePreview::backIntoTheMainWindow()
{
    const QSize in_window = runtime()->size();
    lend();
    giveBack();
    QVERIFY(!runtime()->isInSetupPreview());
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->indexOf(runtime()), 1);
    QCOMPARE(runtime()->size(), in_window);
    QCOMPARE(FOUND(bar2())->geometry(), QRect(179, 378, 170, 63));
    QCOMPARE(FOUND(bar2())->font().pixelSize(), 14);
    QCOMPARE(RuntimeWidget::getScaleFactorX(), 1.0);
    QCOMPARE(RuntimeWidget::getScaleFactorY(), 1.0);
    QCOMPARE(RuntimeWidget::getScaleFactor(), 1.0);
    QCOMPARE(FOUND(part("es_runtime_holder_1"))->size(), QSize(628, 447));
}

void TestRuntimePreview::roundTripsAreExact()
{
    const QHash<QWidget*, Placement> before = placements();
    // Undoing the scaling by division would not be exact: a font of 14 pixels becomes 8, and 8 /
    // 0.625 is 12.8. Repeated trips would add up such losses.
    for (int trip = 0; trip < 3; ++trip) {
        lend();
        giveBack();
    }
    const QHash<QWidget*, Placement> after = placements();
    QCOMPARE(after.size(), before.size());
    QHash<QWidget*, QString> names;
    for (QWidget* w : runtime()->findChildren<QWidget*>())
        names.insert(w, w->objectName() + " of " + w->parentWidget()->objectName());
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(names.value(it.key()) + " moved or changed its font"));
}

// The window's size changes by a pixel and back, to make it lay itself out again while the pages
// are lent. The one pixel allowed covers rounding; a second scaling would bring the width from 106
// to about 66.
void TestRuntimePreview::windowResizeInThePreviewScalesOnce()
{
    // The holder sits in the main window as the setup screen's does: the window's own re-layout sees it.
    holder->setParent(FOUND(f->widget("custom_layout")));
    lend();
    const QRect in_preview = FOUND(bar2())->geometry();
    f->window.resize(801, 481);
    f->window.resize(800, 480);
    QVERIFY2(qAbs(FOUND(bar2())->width() - in_preview.width()) <= 1 && qAbs(FOUND(bar2())->x() - in_preview.x()) <= 1,
             qPrintable(QString("%1 %2").arg(FOUND(bar2())->x()).arg(FOUND(bar2())->width())));
    giveBack();
    QCOMPARE(FOUND(bar2())->geometry(), QRect(179, 378, 170, 63));
}

void TestRuntimePreview::noHidingInThePreview()
{
    // With 1 the column slides away in the main window when the timer ends. cleanup() does not
    // reset this setting, hence the 0 at the end.
    pageSetup(0)->setInformation(1);
    lend();
    QTimer* timer = NAMED_CHILD(QTimer, runtime(), "info_hide_timer");
    QVERIFY(!timer->isActive());
    runtime()->showBottomAndSideInfo();
    QVERIFY(!timer->isActive());
    pageSetup(0)->setInformation(0);
}

void TestRuntimePreview::pagesSwitchedOffInThePreview_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("off");
    QTest::addColumn<int>("afterHiding");
    QTest::newRow("C off: A") << 2 << "C" << 0;
    QTest::newRow("A off: B") << 0 << "A" << 1;
    QTest::newRow("B off, current A stays") << 0 << "B" << 0;
}

void TestRuntimePreview::pagesSwitchedOffInThePreview()
{
    QFETCH(int, current);
    QFETCH(QString, off);
    QFETCH(int, afterHiding);
    QStackedWidget* pages = runtime()->getStackedEsRuntime();
    pages->setCurrentIndex(current);
    lend();
    switchPagesOff(off);
    // Switching a page off leaves the shown page alone while the pages are lent; the move to a
    // page still on comes with hide().
    QCOMPARE(pages->currentIndex(), current);
    runtime()->hide();
    QCOMPARE(runtime()->getCurrentChannel(), afterHiding);
    giveBack();
    QCOMPARE(pages->currentIndex(), afterHiding);
}

void TestRuntimePreview::titleUnchangedInThePreview()
{
    const QString title = f->text("title_label_right");
    lend();
    runtime()->getStackedEsRuntime()->setCurrentIndex(1);
    QCOMPARE(f->text("title_label_right"), title);
}

QTEST_MAIN(TestRuntimePreview)
#include "tst_runtimepreview.moc"
