#include <QAbstractButton>
#include <QFont>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "NamedChild.h"
#include "core/PacedAction.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializableClass.h"
#include "echogram/EchogramColorPalettes.h"
#include "nmea/SignalEmitter.h"
#include "screens/RuntimeScreens.h"
#include "ScreenChecks.h"
#include "widgets/ColorBar.h"

// The runtime-page setup in the main window: the live runtime pages lent to it as a scaled preview while it is
// shown, the colour bar of the page being set up, and the pages given back whole when it is left. One window
// serves every case; each case leaves the screen before it ends.
class TestRuntimeSetupScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void openingOnTheShownPage();
    void colourBarFollowsThePageBeingSetUp();
    void pageButtonsMoveThePreview_data();
    void pageButtonsMoveThePreview();
    void leavingGivesThePagesBack();
    void bottomBarOneOfPageAStaysDisabled();
    void primaryChannelKeepsItsPageOn_data();
    void primaryChannelKeepsItsPageOn();
    void primaryPageLockFollowsFrames_data();
    void primaryPageLockFollowsFrames();
    void resizedWhileOpenComesBackWhole();
    void secondShowWithoutHide();

private:
    void open();
    void leave();
    RuntimeScreens* runtime() { return f->window.getRuntimeScreens(); }
    ESRuntimeScreenSetup* page(const char* letter)
    {
        return ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(letter);
    }
    QPair<QRgb, QRgb> barEnds();

    QScopedPointer<MainWindow> f;
};

namespace {
struct WidgetState {
    QRect geometry;
    QFont font;
    bool operator==(const WidgetState& other) const { return geometry == other.geometry && font == other.font; }
    QString text() const
    {
        return QString("%1,%2 %3x%4 %5").arg(geometry.x()).arg(geometry.y()).arg(geometry.width())
            .arg(geometry.height()).arg(font.toString());
    }
};

// Geometry and font of every descendant of the runtime pages, by its place in the tree.
QList<QPair<QString, WidgetState>> layoutOf(QWidget* pages)
{
    QList<QPair<QString, WidgetState>> states;
    for (QWidget* widget : pages->findChildren<QWidget*>())
        states << qMakePair(widget->objectName() + "/" + widget->metaObject()->className(),
                            WidgetState{widget->geometry(), widget->font()});
    return states;
}

// Counts the enabled-state changes of the widgets it watches.
struct EnabledChanges : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            ++count;
        return false;
    }
};

QRgb colourAt(int echoColour, int entry)
{
    return ESDataClass::instance()->getColorPalettes()->getColorTable(echoColour).at(entry);
}
} // namespace

void TestRuntimeSetupScreen::initTestCase()
{
    // A still clock: the hour labels of the time axes stay where a resize puts them.
    fixScreenClock();
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    for (const char* letter : {"A", "B", "C"})
        page(letter)->setShowPage(0);
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() == 0)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentWidget(), static_cast<QWidget*>(runtime()));
}

void TestRuntimeSetupScreen::cleanupTestCase()
{
    f.reset();
}

void TestRuntimeSetupScreen::init()
{
    // Every case starts after quiet: the frame of the primary page's lock has ended.
    QTimer* lockFrame = FOUND(f->timer("primary_page_lock_frame_timer"));
    lockFrame->setInterval(PacedAction::frameIntervalMs);
    expire(lockFrame);
    for (const char* letter : {"A", "B", "C"})
        page(letter)->setEchoColour(0);
}

void TestRuntimeSetupScreen::cleanup()
{
    if (runtime()->isInSetupPreview())
        leave();
}

// From the runtime pages: config, then the menu's "RUNTIME SCREEN SETUP".
void TestRuntimeSetupScreen::open()
{
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 1);
    f->shortPressConfig();
    FOUND(f->button("es_runtime_setup_btn"))->click();
    QVERIFY(FOUND(f->widget("es_runtime_setup"))->isVisible());
}

// Config back to the start page of the setup, then to the runtime pages.
void TestRuntimeSetupScreen::leave()
{
    f->shortPressConfig();
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
    f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 1);
}

QPair<QRgb, QRgb> TestRuntimeSetupScreen::barEnds()
{
    // The display setup's dimming page has a colour bar of the same name.
    QWidget* screen = f->widget("es_runtime_setup");
    auto* bar = screen ? namedChild<ColorBar>(screen, "echogram_color_bar") : nullptr;
    if (!bar)
        return {};
    QImage image(bar->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const int middle = image.height() / 2;
    return qMakePair(image.pixel(2, middle) & 0xffffff, image.pixel(image.width() - 3, middle) & 0xffffff);
}

void TestRuntimeSetupScreen::openingOnTheShownPage()
{
    runtime()->getStackedEsRuntime()->setCurrentIndex(1);
    page("B")->setEchoColour(2);
    open();
    QVERIFY(FOUND(f->widget<QAbstractButton>("page_b_btn"))->isChecked());
    QCOMPARE(FOUND(f->stack("stacked_es_rt_setup"))->currentIndex(), 1);
    QCOMPARE(runtime()->parentWidget(), FOUND(f->widget("es_rt_holder")));
    QVERIFY(runtime()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(runtime()->isInSetupPreview());
    QCOMPARE(runtime()->getSystemsStack()->currentIndex(), 0);
    QCOMPARE(runtime()->getStackedEsRuntime()->currentIndex(), 1);
    QCOMPARE(barEnds(), qMakePair(colourAt(2, 0) & 0xffffff, colourAt(2, 254) & 0xffffff));
    leave();
}

void TestRuntimeSetupScreen::colourBarFollowsThePageBeingSetUp()
{
    runtime()->getStackedEsRuntime()->setCurrentIndex(1);
    open();
    QCOMPARE(barEnds(), qMakePair(colourAt(0, 0) & 0xffffff, colourAt(0, 254) & 0xffffff));

    page("B")->setEchoColour(3);
    QCOMPARE(barEnds(), qMakePair(colourAt(3, 0) & 0xffffff, colourAt(3, 254) & 0xffffff));

    // Page A's colour would reach page B through the data tree's coupling of the pages: B is kept quiet.
    const bool blocked = page("B")->blockSignals(true);
    page("A")->setEchoColour(1);
    page("B")->blockSignals(blocked);
    QCOMPARE(barEnds(), qMakePair(colourAt(3, 0) & 0xffffff, colourAt(3, 254) & 0xffffff));
    leave();
}

void TestRuntimeSetupScreen::pageButtonsMoveThePreview_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::newRow("both") << "page_c_btn" << 2;
    QTest::newRow("transducer 1") << "page_a_btn" << 0;
    QTest::newRow("transducer 2") << "page_b_btn" << 1;
}

void TestRuntimeSetupScreen::pageButtonsMoveThePreview()
{
    QFETCH(QString, button);
    QFETCH(int, index);
    runtime()->getStackedEsRuntime()->setCurrentIndex(0);
    open();
    QTest::mouseClick(FOUND(f->button(button)), Qt::LeftButton);
    QCOMPARE(FOUND(f->stack("stacked_es_rt_setup"))->currentIndex(), index);
    QCOMPARE(runtime()->getStackedEsRuntime()->currentIndex(), index);
    // The data tree keeps the three pages' colours together: the bar is told the page's colour again.
    const int colour = page(index == 0 ? "A" : index == 1 ? "B" : "C")->getEchoColour();
    QCOMPARE(barEnds(), qMakePair(colourAt(colour, 0) & 0xffffff, colourAt(colour, 254) & 0xffffff));
    leave();
}

// The runtime display keeps the page it showed before the setup, whatever page was set up last.
void TestRuntimeSetupScreen::leavingGivesThePagesBack()
{
    runtime()->getStackedEsRuntime()->setCurrentIndex(1);
    open();
    QTest::mouseClick(FOUND(f->button("page_c_btn")), Qt::LeftButton);
    leave();
    QStackedWidget* screens = FOUND(f->stack("stacked_basescreen"));
    QCOMPARE(screens->indexOf(runtime()), 1);
    QCOMPARE(screens->currentWidget(), static_cast<QWidget*>(runtime()));
    QVERIFY(!runtime()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!runtime()->isInSetupPreview());
    QCOMPARE(runtime()->getStackedEsRuntime()->currentIndex(), 1);
    QCOMPARE(runtime()->size(), screens->size());
}

void TestRuntimeSetupScreen::bottomBarOneOfPageAStaysDisabled()
{
    QVERIFY(!FOUND(f->widget("ls_st_BottomBar1_RuntimeScreenSetupA_btn"))->isEnabled());
    QVERIFY(FOUND(f->widget("ls_st_BottomBar1_RuntimeScreenSetupB_btn"))->isEnabled());
    QVERIFY(FOUND(f->widget("ls_st_BottomBar1_RuntimeScreenSetupC_btn"))->isEnabled());
}

void TestRuntimeSetupScreen::primaryChannelKeepsItsPageOn_data()
{
    QTest::addColumn<int>("approved");
    QTest::addColumn<QString>("forcedPage");
    QTest::addColumn<QString>("lockedButton");
    QTest::addColumn<QString>("freeButton");
    QTest::newRow("channel 1 primary") << 0 << "A" << "ls_st_ShowPage_RuntimeScreenSetupA_btn"
                                       << "ls_st_ShowPage_RuntimeScreenSetupB_btn";
    QTest::newRow("channel 1 not primary") << 1 << "B" << "ls_st_ShowPage_RuntimeScreenSetupB_btn"
                                           << "ls_st_ShowPage_RuntimeScreenSetupA_btn";
}

void TestRuntimeSetupScreen::primaryChannelKeepsItsPageOn()
{
    QFETCH(int, approved);
    QFETCH(QString, forcedPage);
    ESRuntimeScreenSetup* forced = page(qPrintable(forcedPage));
    forced->setShowPage(1);
    QSignalSpy shown(forced, &ESRuntimeScreenSetup::ShowPageChanged);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    EsTransducerSetup* channel1 =
        ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
    emit channel1->ApprovedPrimaryChanged(approved);
    QCOMPARE(forced->getShowPage(), 0);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toInt(), 0);
    QFETCH(QString, lockedButton);
    QFETCH(QString, freeButton);
    QVERIFY(!FOUND(f->widget(lockedButton))->isEnabled());
    QVERIFY(FOUND(f->widget(freeButton))->isEnabled());
    // The page setting stays on the display; the transducer page's primary-channel rule may answer for channel 2.
    for (const QList<QVariant>& record : sent)
        QVERIFY2(!record.at(0).toString().contains("ShowPage"), qPrintable(record.at(0).toString()));
}

void TestRuntimeSetupScreen::primaryPageLockFollowsFrames_data()
{
    QTest::addColumn<QList<int>>("received"); // channel 1's flags, 0 primary; it starts primary
    QTest::addColumn<int>("changesAtOnce");
    QTest::addColumn<int>("changesAtFrameEnd");
    QTest::newRow("alternating") << QList<int>{1, 0, 1, 0, 1, 0} << 2 << 2;
    QTest::newRow("changed and back") << QList<int>{1, 0} << 2 << 2;
    QTest::newRow("first change after quiet") << QList<int>{1} << 2 << 0;
    QTest::newRow("unchanged") << QList<int>{0, 0, 0} << 0 << 0;
}

// The page of the primary channel is switched on at once for every flag received; which "Show Page" button is
// locked is shown at once the first time, then once when the frame ends, as the last flag says.
void TestRuntimeSetupScreen::primaryPageLockFollowsFrames()
{
    QFETCH(QList<int>, received);
    QFETCH(int, changesAtOnce);
    QFETCH(int, changesAtFrameEnd);
    EsTransducerSetup* channel1 =
        ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
    QWidget* lockA = FOUND(f->widget("ls_st_ShowPage_RuntimeScreenSetupA_btn"));
    QWidget* lockB = FOUND(f->widget("ls_st_ShowPage_RuntimeScreenSetupB_btn"));
    QTimer* lockFrame = FOUND(f->timer("primary_page_lock_frame_timer"));
    emit channel1->ApprovedPrimaryChanged(0);
    expire(lockFrame);
    QVERIFY(!lockA->isEnabled());
    QVERIFY(lockB->isEnabled());
    // Frames end only when the test ends them.
    lockFrame->setInterval(3600000);
    EnabledChanges changes;
    lockA->installEventFilter(&changes);
    lockB->installEventFilter(&changes);

    for (int flag : received) {
        page("A")->setShowPage(1);
        page("B")->setShowPage(1);
        emit channel1->ApprovedPrimaryChanged(flag);
        QCOMPARE(page(flag == 0 ? "A" : "B")->getShowPage(), 0);
    }
    QCOMPARE(changes.count, changesAtOnce);
    expire(lockFrame);
    QCOMPARE(changes.count, changesAtOnce + changesAtFrameEnd);
    const bool primary = received.last() == 0;
    QCOMPARE(lockA->isEnabled(), !primary);
    QCOMPARE(lockB->isEnabled(), primary);
    expire(lockFrame);
    QCOMPARE(changes.count, changesAtOnce + changesAtFrameEnd);
    page("A")->setShowPage(0);
    page("B")->setShowPage(0);
}

void TestRuntimeSetupScreen::resizedWhileOpenComesBackWhole()
{
    runtime()->getStackedEsRuntime()->setCurrentIndex(0);
    // The information column as the pages show it after a touch, without its hiding timer running meanwhile.
    runtime()->showBottomAndSideInfo();
    FOUND(f->timer("info_hide_timer"))->stop();
    // What the views hold back from earlier changes (a caption losing its primary mark) is shown before the
    // layout is taken: only the resize may differ after.
    endEchogramFrames(f->window);
    const auto before = layoutOf(runtime());
    open();
    f->window.resize(1024, 600);
    QTest::qWait(0);
    f->window.resize(800, 480);
    QTest::qWait(0);
    leave();
    FOUND(f->timer("info_hide_timer"))->stop();
    endEchogramFrames(f->window);
    const auto after = layoutOf(runtime());
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after.at(i).first, before.at(i).first);
        QVERIFY2(after.at(i).second == before.at(i).second,
                 qPrintable(before.at(i).first + ": " + before.at(i).second.text() + " -> " + after.at(i).second.text()));
    }
}

// A second show while the pages already sit in the preview must not take the preview holder for their home.
void TestRuntimeSetupScreen::secondShowWithoutHide()
{
    runtime()->getStackedEsRuntime()->setCurrentIndex(0);
    open();
    QWidget* screen = FOUND(f->widget("es_runtime_setup"));
    QShowEvent again;
    QApplication::sendEvent(screen, &again);
    QCOMPARE(runtime()->parentWidget(), FOUND(f->widget("es_rt_holder")));
    leave();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->indexOf(runtime()), 1);
    QVERIFY(!runtime()->isWindow());
    QVERIFY(!runtime()->isInSetupPreview());
}

QTEST_MAIN(TestRuntimeSetupScreen)
#include "tst_runtimesetupscreen.moc"
