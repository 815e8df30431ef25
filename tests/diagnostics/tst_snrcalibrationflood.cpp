#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/SnrCalibrationSetup.h"

// The junction box's calibration status flooding the main window, as records that alternate or repeat at a
// thousand a second would: the screen follows the last status once a frame (the first after a quiet at once), a
// status that leaves the screen as it is costs no paint, no switch of a screen and no rebuilt setup menu, and
// the runtime pages' depth references end as the last status asks.
class TestSnrCalibrationFlood : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void repeatedStatusChangesNothing();
    void burstShowsItsLastStatus_data();
    void burstShowsItsLastStatus();
    void changedAndBackWithinFrame_data();
    void changedAndBackWithinFrame();
    void firstStatusAfterQuietShownAtOnce();
    void otherScreenInFrontGivesWayOnce();

private:
    // A status record arrives, and the display paints what it changed before the next one, as between two
    // datagrams; no timer runs, so the whole burst falls into one frame.
    void receive(int status);
    // Time passes without a status: what a frame held back is shown, and the next status is shown at once.
    void quiet();
    QWidget* wizard() { return f->widget("snr_calibration_widget"); }
    QStackedWidget* wizardPages()
    {
        QWidget* shown = wizard();
        return shown ? namedChild<QStackedWidget>(shown, "stackedWidget") : nullptr;
    }

    QScopedPointer<MainWindow> f;
};

namespace {

const QList<int> references = {1, 2, 1};
const QList<int> belowTransducer = {0, 0, 0};

SnrCalibrationSetup* calibration()
{
    return ESDataClass::instance()->getSetup()->getSnrCalibSetup();
}

QList<ESRuntimeScreenSetup*> pageSetups()
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    return {local->getRuntimeScreenSetupA(), local->getRuntimeScreenSetupB(), local->getRuntimeScreenSetupC()};
}

QList<int> depthReferences()
{
    QList<int> values;
    for (ESRuntimeScreenSetup* page : pageSetups())
        values << page->getDepthValue();
    return values;
}

void paintWhatChanged(QWidget& window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

// What the screen does while statuses arrive: the setup menu rebuilt (it makes its system list anew whenever
// it is shown), the main screen stack and the wizard's pages switched, the depth references written, and the
// paints of every widget.
struct ScreenWork : QObject {
    explicit ScreenWork(MainWindow& f, QStackedWidget* wizardPages)
        : screenChanges(f.stack("stacked_basescreen"), &QStackedWidget::currentChanged)
        , pageChanges(wizardPages, &QStackedWidget::currentChanged)
        , depthWrites(pageSetups().at(0), &ESRuntimeScreenSetup::DepthValueChanged)
    {
        qApp->installEventFilter(this);
    }
    ~ScreenWork() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == "system_select_widget")
            ++menuRebuilds;
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

    QSignalSpy screenChanges;
    QSignalSpy pageChanges;
    QSignalSpy depthWrites;
    int menuRebuilds = 0;
    int paints = 0;
};

} // namespace

void TestSnrCalibrationFlood::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
}

void TestSnrCalibrationFlood::init()
{
    calibration()->setStatus(0);
    quiet();
    QList<ESRuntimeScreenSetup*> pages = pageSetups();
    for (int i = 0; i < pages.size(); ++i)
        pages[i]->setDepthValue(references[i]);
    QVERIFY(QMetaObject::invokeMethod(&f->window, "goDirectlyToRuntimeScreen"));
    paintWhatChanged(f->window);
}

void TestSnrCalibrationFlood::cleanup()
{
    calibration()->setStatus(0);
    quiet();
}

void TestSnrCalibrationFlood::receive(int status)
{
    calibration()->setStatus(status);
    paintWhatChanged(f->window);
}

void TestSnrCalibrationFlood::quiet()
{
    endCalibrationFrames(f->window);
    endCalibrationFrames(f->window);
    paintWhatChanged(f->window);
}

void TestSnrCalibrationFlood::repeatedStatusChangesNothing()
{
    receive(1);
    quiet();
    QVERIFY(FOUND(wizard())->isVisible());
    ScreenWork work(*f, FOUND(wizardPages()));

    for (int i = 0; i < 1000; ++i)
        receive(1);
    quiet();

    QCOMPARE(work.menuRebuilds, 0);
    QCOMPARE(work.screenChanges.count(), 0);
    QCOMPARE(work.pageChanges.count(), 0);
    QCOMPARE(work.depthWrites.count(), 0);
    QCOMPARE(work.paints, 0);
    QVERIFY(wizard()->isVisible());
    QCOMPARE(FOUND(f->stack("stacked_ES_runtime"))->currentIndex(), 2);
    QCOMPARE(depthReferences(), belowTransducer);
}

void TestSnrCalibrationFlood::burstShowsItsLastStatus_data()
{
    QTest::addColumn<QList<int>>("cycle");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("pageChanges");
    QTest::addColumn<int>("depthWrites");
    QTest::newRow("alternating, ends on waiting") << QList<int>{1, 0} << 1000 << 2 << 2;
    QTest::newRow("alternating, ends on channel selection") << QList<int>{1, 0} << 999 << 1 << 1;
    QTest::newRow("through the run, ends finished") << QList<int>{1, 2, 3, 4, 5} << 1000 << 2 << 1;
}

// The first status of the burst is shown at once, then nothing until the frame ends, which shows the last one.
void TestSnrCalibrationFlood::burstShowsItsLastStatus()
{
    QFETCH(QList<int>, cycle);
    QFETCH(int, records);
    QFETCH(int, pageChanges);
    QFETCH(int, depthWrites);
    ScreenWork work(*f, FOUND(wizardPages()));

    receive(cycle.first());
    QVERIFY(wizard()->isVisible());
    QCOMPARE(wizardPages()->currentIndex(), cycle.first());
    const int firstPaints = work.paints;
    QVERIFY(firstPaints > 0);
    for (int i = 1; i < records; ++i)
        receive(cycle.at(i % cycle.size()));
    QCOMPARE(work.paints, firstPaints);
    quiet();

    const int last = cycle.at((records - 1) % cycle.size());
    QCOMPARE(calibration()->getStatus(), last);
    QCOMPARE(wizardPages()->currentIndex(), last);
    QCOMPARE(wizard()->isVisible(), last != 0);
    QCOMPARE(depthReferences(), last != 0 ? belowTransducer : references);
    QCOMPARE(work.pageChanges.count(), pageChanges);
    QCOMPARE(work.depthWrites.count(), depthWrites);
    QCOMPARE(work.screenChanges.count(), 0);
    QCOMPARE(work.menuRebuilds, 0);

    // The depth references saved by the burst are the ones put back when the calibration ends.
    receive(0);
    quiet();
    QCOMPARE(depthReferences(), references);
}

void TestSnrCalibrationFlood::changedAndBackWithinFrame_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("other");
    QTest::newRow("waiting, channel selection, waiting") << 0 << 1;
    QTest::newRow("channel selection, waiting, channel selection") << 1 << 0;
    QTest::newRow("ready, running, ready") << 3 << 4;
}

// A status that comes back within the frame it changed in leaves the screen and the depth references untouched.
void TestSnrCalibrationFlood::changedAndBackWithinFrame()
{
    QFETCH(int, shown);
    QFETCH(int, other);
    receive(shown);
    quiet();
    const bool wizardShown = wizard()->isVisible();
    const QList<int> depths = depthReferences();
    ScreenWork work(*f, FOUND(wizardPages()));

    receive(shown);
    receive(other);
    receive(shown);
    quiet();

    QCOMPARE(work.paints, 0);
    QCOMPARE(work.pageChanges.count(), 0);
    QCOMPARE(work.depthWrites.count(), 0);
    QCOMPARE(work.screenChanges.count(), 0);
    QCOMPARE(work.menuRebuilds, 0);
    QCOMPARE(wizard()->isVisible(), wizardShown);
    QCOMPARE(wizardPages()->currentIndex(), shown);
    QCOMPARE(depthReferences(), depths);
}

// After a quiet the first status is on the screen without waiting for a frame; one that follows it closely
// waits for the end of that frame.
void TestSnrCalibrationFlood::firstStatusAfterQuietShownAtOnce()
{
    QWidget* shown = FOUND(wizard());
    receive(1);
    QVERIFY(shown->isVisible());
    QCOMPARE(wizardPages()->currentIndex(), 1);
    QCOMPARE(depthReferences(), belowTransducer);

    receive(2);
    QCOMPARE(wizardPages()->currentIndex(), 1);
    quiet();
    QCOMPARE(wizardPages()->currentIndex(), 2);

    receive(0);
    QVERIFY(shown->isHidden());
    QCOMPARE(wizardPages()->currentIndex(), 0);
    QCOMPARE(depthReferences(), references);
}

// With the setup menu in front, a burst of statuses brings the runtime pages, page C, to the front once; the
// rest of the burst finds them there and rebuilds nothing.
void TestSnrCalibrationFlood::otherScreenInFrontGivesWayOnce()
{
    receive(1);
    quiet();
    f->shortPressConfig();
    QStackedWidget* screens = FOUND(f->stack("stacked_basescreen"));
    QCOMPARE(screens->currentIndex(), 0);
    FOUND(f->stack("stacked_ES_runtime"))->setCurrentIndex(0);
    ScreenWork work(*f, FOUND(wizardPages()));

    for (int i = 0; i < 1000; ++i)
        receive(1);
    quiet();

    QCOMPARE(screens->currentIndex(), 1);
    QCOMPARE(FOUND(f->stack("stacked_ES_runtime"))->currentIndex(), 2);
    QVERIFY(wizard()->isVisible());
    QCOMPARE(FOUND(f->button("config_button"))->text(), QString("Config"));
    QCOMPARE(work.screenChanges.count(), 1);
    QCOMPARE(work.menuRebuilds, 0);
    QCOMPARE(work.depthWrites.count(), 0);
}

QTEST_MAIN(TestSnrCalibrationFlood)
#include "tst_snrcalibrationflood.moc"
